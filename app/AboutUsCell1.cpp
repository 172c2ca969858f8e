/*
 * Registers a builder for the about page's fixed text cell, and inits() hands out a finished cell.
 */
#include "app/AboutUsCell1.h"

#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildAboutUsCell1(NibObjects& objects) {
    auto cell = std::make_shared<AboutUsCell1>();
    cell->setFrame(Rect::make(0, 0, 300, AboutUsCell1::kHeight));
    // The label ends at 10 + 120 = 130 points, leaving 10 points free in the 140-point cell.
    auto text = std::make_shared<Label>(Rect::make(16, 10, 268, 120));
    text->setText(
        "主办：市公安局交通警察支队\n承办：交通信息中心\n\n实时路况、监控图片、情报板与交通事件，"
        "出行之前看一看。");
    text->setFont(Font::systemFont(14));
    text->setTextColor(Color::white(0.3, 1));
    text->setNumberOfLines(0);
    text->setLineBreakMode(LineBreakMode::WordWrap);
    text->setBackgroundColor(Color::clear());
    cell->contentView().addSubview(text);
    objects.addTopLevelObject(cell);
}

const NibRegistration kAboutUsCell1Layout{AboutUsCell1::kClassName, buildAboutUsCell1};

}  // namespace

std::shared_ptr<AboutUsCell1> AboutUsCell1::inits() {
    // The leading "::" reaches the free template; a bare inits would find this static member
    // instead.
    return ::inits<AboutUsCell1>();
}
