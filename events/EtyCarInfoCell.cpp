/*
 * Builds a title-and-value row in code and registers it under the class name, where `inits` is to
 * find it. `initCell` blanks both labels and hides the image; `confiTitle` and `confiContent` then
 * fill the row. Only `confiContent` changes the row's height, so read the height after calling it.
 */
#include "events/EtyCarInfoCell.h"

#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr double kTitleWidth = 78;
constexpr double kContentLeft = 96;
constexpr double kContentWidth = 212;
constexpr double kPadding = 12;

std::shared_ptr<Label> addLabel(EtyCarInfoCell& cell, Rect frame, Color color) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(15));
    label->setTextColor(color);
    label->setBackgroundColor(Color::clear());
    cell.contentView().addSubview(label);
    return label;
}

void buildEtyCarInfoCell(NibObjects& objects) {
    auto cell = std::make_shared<EtyCarInfoCell>();
    cell->setFrame(Rect::make(0, 0, 320, EtyCarInfoCell::kMinimumHeight));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // Centres a 20-point line in the 44-point row, which leaves 12 points above and below it.
    const double lineTop = (EtyCarInfoCell::kMinimumHeight - 20) / 2;
    cell->lbTitle =
        addLabel(*cell, Rect::make(kPadding, lineTop, kTitleWidth, 20), Color::fromRGBA255(110, 120, 132));
    cell->lbContent =
        addLabel(*cell, Rect::make(kContentLeft, lineTop, kContentWidth, 20), Color::fromRGBA255(40, 48, 58));
    cell->lbContent->setNumberOfLines(0);
    cell->lbContent->setLineBreakMode(LineBreakMode::WordWrap);
    cell->imgV = std::make_shared<ImageView>(Rect::make(296, 16, 12, 12));
    cell->contentView().addSubview(cell->imgV);
    objects.addTopLevelObject(cell);
}

const NibRegistration kEtyCarInfoCellLayout{EtyCarInfoCell::kClassName, buildEtyCarInfoCell};

}  // namespace

std::shared_ptr<EtyCarInfoCell> EtyCarInfoCell::initCell() {
    auto cell = inits<EtyCarInfoCell>();
    if (!cell) return nullptr;
    cell->lbTitle->setText("");
    cell->lbContent->setText("");
    cell->imgV->setHidden(true);
    return cell;
}

void EtyCarInfoCell::confiTitle(const Json& title) {
    GlobalFunction::giveValueToLabel(*lbTitle, title);
}

void EtyCarInfoCell::confiContent(const Json& content) {
    GlobalFunction::giveValueToLabel(*lbContent, content);
    const double height = lbContent->sizeThatFits({kContentWidth, 0}).height;
    Rect frame = lbContent->frame();
    // The label grows but does not shrink: filled a second time with a shorter value, it keeps the
    // taller frame.
    frame.size.height = std::max(frame.size.height, height);
    lbContent->setFrame(frame);
    Rect cellFrame = this->frame();
    // The top margin is repeated below the text. One line gives 12 + 20 + 12 = 44, the minimum; a
    // value 60 points high gives 12 + 60 + 12 = 84.
    cellFrame.size.height = std::max(kMinimumHeight, frame.maxY() + frame.origin.y);
    setFrame(cellFrame);
}
