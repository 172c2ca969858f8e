/*
 * Works out row heights by measuring a text and sizing a label to match; the label's frame then
 * holds the answer. Each setter must therefore run before its height is read.
 */
#include "weibo/DemoCell.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/text/TextMeasurer.h"

using namespace platform;

namespace {
constexpr double kHeightLimit = 20000;
}

DemoCell::DemoCell() : content_(std::make_shared<Label>()), content1_(std::make_shared<Label>()) {
    for (Label* label : {content_.get(), content1_.get()}) {
        // The same font size and wrapping as textHeight() uses by default, so the labels match
        // what was measured.
        label->setFont(Font::systemFont(14));
        label->setNumberOfLines(0);
        label->setLineBreakMode(LineBreakMode::WordWrap);
    }
}

double DemoCell::textHeight(const std::string& text, double width, double size) {
    return TextMeasurer::shared()
        .sizeOfText(text, Font::systemFont(size), {width, kHeightLimit}, LineBreakMode::WordWrap)
        .height;
}

void DemoCell::setContent(const std::string& text) {
    const double h = textHeight(text, kTextWidth);
    content_->setText(text);
    // A text 34 points high gives a frame of 34 + 130 = 164, which contentHeight() returns.
    content_->setFrame(Rect::make(60, 30, kTextWidth, h + 130));
}

double DemoCell::contentHeight() const {
    return content_->frame().height();
}

void DemoCell::setContent1(const std::string& text) {
    const double h = textHeight(text, kForwardedTextWidth);
    content1_->setText(text);
    content1_->setFrame(Rect::make(10, 5, kForwardedTextWidth, h + 95));
}

double DemoCell::contentHeight1() const {
    return content1_->frame().height();
}
