/*
 * Builds the about row in code and registers the builder under the class name, in place of a
 * layout file. The builder stores the version label in the cell and also names it as an outlet;
 * awakeFromNib then writes the version into it, so the label must exist before that runs.
 */
#include "app/AboutUsCell.h"

#include "platform/core/BundleInfo.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/Inits.h"
#include "ui/Palette.h"

using namespace platform;

namespace {

// Each label spans the full 300 of the cell from x 0, so centring the text in the label also
// centres it in the row.
std::shared_ptr<Label> centredLabel(double y, double height, Font font, Color colour) {
    auto label = std::make_shared<Label>(Rect::make(0, y, 300, height));
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    return label;
}

void buildAboutUsCell(NibObjects& objects) {
    auto cell = std::make_shared<AboutUsCell>();
    cell->setFrame(Rect::make(0, 0, 300, AboutUsCell::kHeight));
    auto mark = std::make_shared<ImageView>(imageNamed("aboutAppIcon"));
    // Centred by hand: (300 - 64) / 2 = 118. A new cell width needs a new x.
    mark->setFrame(Rect::make(118, 12, 64, 64));
    auto name = centredLabel(80, 24, Font::boldSystemFont(18), Color::white(0.15, 1));
    name->setText(BundleInfo::main().displayName.value_or("交警"));
    cell->lbVerson = centredLabel(104, 20, Font::systemFont(14), Palette::hint());
    cell->contentView().addSubview(mark);
    cell->contentView().addSubview(name);
    cell->contentView().addSubview(cell->lbVerson);
    objects.setOutlet("lbVerson", cell->lbVerson);
    objects.addTopLevelObject(cell);
}

const NibRegistration kAboutUsCellLayout{AboutUsCell::kClassName, buildAboutUsCell};

}  // namespace

std::shared_ptr<AboutUsCell> AboutUsCell::inits() {
    return ::inits<AboutUsCell>();
}

void AboutUsCell::awakeFromNib() {
    // A bundle without a short version shows a bare "v".
    lbVerson->setText("v" + BundleInfo::main().shortVersion.value_or(""));
}
