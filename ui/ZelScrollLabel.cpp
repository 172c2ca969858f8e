/*
 * Shows text in a label inside a scroll view that fills the widget. The constructor nests the two
 * views, and each change of text or frame leads to adjustFrame, which measures the label and sets
 * both its place and the scrollable height.
 */
#include "ui/ZelScrollLabel.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"

ZelScrollLabel::ZelScrollLabel(platform::Rect frame, bool centre) : View(frame), adjustCenter(centre) {
    backScroll = std::make_shared<platform::ScrollView>(bounds());
    backScroll->setBackgroundColor(platform::Color::clear());
    backScroll->setAutoresizingMask(platform::AutoresizingFlexibleWidth |
                                    platform::AutoresizingFlexibleHeight);
    addSubview(backScroll);
    mycontentLabel = std::make_shared<platform::Label>(bounds());
    mycontentLabel->setBackgroundColor(platform::Color::clear());
    mycontentLabel->setNumberOfLines(0);
    mycontentLabel->setAutoresizingMask(platform::AutoresizingFlexibleRightMargin |
                                        platform::AutoresizingFlexibleBottomMargin);
    backScroll->addSubview(mycontentLabel);
}

void ZelScrollLabel::setText(std::string text) {
    mycontentLabel->setText(std::move(text));
    adjustFrame();
}

const std::string& ZelScrollLabel::getText() const {
    return mycontentLabel->text();
}

void ZelScrollLabel::setFrame(platform::Rect frame) {
    View::setFrame(frame);
    // adjustFrame dereferences the label, which is null until the constructor has made it.
    if (mycontentLabel) adjustFrame();
}

void ZelScrollLabel::setIsShowScrollLine(bool shown) {
    backScroll->setShowsVerticalScrollIndicator(shown);
}

void ZelScrollLabel::adjustFrame() {
    const platform::Size fitting = mycontentLabel->sizeThatFits(bounds().size);
    const double height = bounds().height();
    // In a view 100 high, centred text 40 high starts at y = 30. Text 140 high starts at 0, since
    // a negative offset would put its first lines out of reach.
    const double y = fitting.height <= height && adjustCenter ? (height - fitting.height) * 0.5 : 0;
    mycontentLabel->setFrame(platform::Rect::make(0, y, fitting.width, fitting.height));
    backScroll->setContentSize({backScroll->frame().width(), fitting.height});
}
