/*
 * Builds a settings row of icon, title and right-hand note, and fills it from a title and a
 * picture. The builder creates the three parts and stores them in the cell's members, which
 * initWithTitle and confiSubTitle then write to without a check, so those members must be set
 * before either is used.
 */
#include "app/ItemSettingNewCell.h"

#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"
#include "ui/Palette.h"

using namespace platform;

namespace {

constexpr double kCellWidth = 300;
constexpr double kHeight = 44;
constexpr double kIconSide = 26;

void buildItemSettingNewCell(NibObjects& objects) {
    auto cell = std::make_shared<ItemSettingNewCell>();
    cell->setFrame(Rect::make(0, 0, kCellWidth, kHeight));
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell->confiNormalSelectedView();
    View& content = cell->contentView();
    // Centred in the row's height: (44 - 26) / 2 puts the icon's top at 9 and its bottom at 35.
    cell->imgV = std::make_shared<ImageView>(Rect::make(12, (kHeight - kIconSide) / 2, kIconSide, kIconSide));
    cell->lb = std::make_shared<Label>(Rect::make(50, 0, 150, kHeight));
    cell->lb->setFont(Font::systemFont(15));
    cell->lb->setTextColor(Color::fromRGBA255(40, 48, 58));
    const double noteWidth = 90;
    // Placed from the right end of the content. For a content width of 300 the note starts at 300
    // - 90 - 4 = 206, just right of the title's end at 50 + 150 = 200. The flexible left margin
    // below keeps the gap of 4 when the content gets wider.
    cell->lbSubTitle =
        std::make_shared<Label>(Rect::make(content.bounds().width() - noteWidth - 4, 0, noteWidth, kHeight));
    cell->lbSubTitle->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    cell->lbSubTitle->setFont(Font::systemFont(13));
    cell->lbSubTitle->setTextColor(Palette::hint());
    cell->lbSubTitle->setTextAlignment(TextAlignment::Right);
    // The casts give the three parts one type, which the braced list needs.
    for (const auto& part :
         {std::static_pointer_cast<View>(cell->imgV), std::static_pointer_cast<View>(cell->lb),
          std::static_pointer_cast<View>(cell->lbSubTitle)}) {
        part->setBackgroundColor(Color::clear());
        content.addSubview(part);
    }
    objects.addTopLevelObject(cell);
}

const NibRegistration kItemSettingNewCellLayout{ItemSettingNewCell::kClassName, buildItemSettingNewCell};

}  // namespace

std::shared_ptr<ItemSettingNewCell> ItemSettingNewCell::initWithTitle(const Json& title,
                                                                      std::shared_ptr<const Image> img) {
    auto cell = ::inits<ItemSettingNewCell>();
    if (!cell) return nullptr;
    GlobalFunction::giveValueToLabel(*cell->lb, title);
    // The image may be null: the settings list passes null for a title without a picture and still
    // gets its row.
    cell->imgV->setImage(std::move(img));
    return cell;
}

void ItemSettingNewCell::confiSubTitle(const Json& text) {
    GlobalFunction::giveValueToLabel(*lbSubTitle, text);
}
