/*
 * Lays a text out as a scrolling page inside a given parent. The constructor builds the scroll
 * view and label, then calls fit, which takes the label's current width and text as its input.
 */
#include "app/InfoTextPage.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/ViewFrame.h"

using namespace platform;

InfoTextPage::InfoTextPage(View& parent, const std::string& text) {
    scroll = std::make_shared<ScrollView>(parent.bounds());
    setFullAdjust(*scroll);
    scroll->setBackgroundColor(Color{1, 1, 1, 1});
    label = std::make_shared<Label>(Rect::make(kMargin, 10, parent.bounds().width() - 2 * kMargin, 20));
    label->setText(text);
    label->setFont(Font::systemFont(15));
    label->setTextColor(Color::white(0.2, 1));
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    scroll->addSubview(label);
    parent.addSubview(scroll);
    fit(*scroll, *label);
}

// Keeps the label's width and lets its height follow the text. A fitted height of 300 gives a
// content height of 320: 10 points above the text and 10 below.
void InfoTextPage::fit(ScrollView& scroll, Label& label) {
    const Size fitted = label.sizeThatFits({label.frame().width(), 100000});
    label.setFrame(Rect::make(label.frame().minX(), 10, label.frame().width(), fitted.height));
    scroll.setContentSize({scroll.bounds().width(), fitted.height + 20});
}
