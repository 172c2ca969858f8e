#include "cameras/CellEtyDigitalPolice.h"

#include "model/EtyTrafficEyes.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "ui/ClearLabel.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

constexpr double kRoadClassWidth = 90;

// The name and the limit on the left, one above the other; the road class on the right (placed by
// the cell's layout, against the width of its table).
void buildCellEtyDigitalPolice(NibObjects& objects) {
    auto cell = std::make_shared<CellEtyDigitalPolice>();
    cell->setFrame(Rect::make(0, 0, 320, CellEtyDigitalPolice::kHeight));
    cell->nameLb =
        clearLabel({}, Font::boldSystemFont(15), Color::fromRGBA255(40, 40, 40), TextAlignment::Left);
    cell->speedLb =
        clearLabel({}, Font::systemFont(12), Color::fromRGBA255(200, 60, 50), TextAlignment::Left);
    cell->addressLb =
        clearLabel({}, Font::systemFont(13), Color::fromRGBA255(27, 120, 190), TextAlignment::Right);
    for (const auto& label : {cell->nameLb, cell->speedLb, cell->addressLb})
        cell->contentView().addSubview(label);
    objects.setOutlet("nameLb", cell->nameLb);
    objects.setOutlet("speedLb", cell->speedLb);
    objects.setOutlet("addressLb", cell->addressLb);
    objects.addTopLevelObject(cell);
}

const NibRegistration kCellEtyDigitalPoliceLayout{CellEtyDigitalPolice::kClassName,
                                                  buildCellEtyDigitalPolice};

}  // namespace

std::shared_ptr<CellEtyDigitalPolice> CellEtyDigitalPolice::inits() {
    return ::inits<CellEtyDigitalPolice>();
}

std::string CellEtyDigitalPolice::roadClassText(const std::optional<std::string>& trafficEyeType) {
    static constexpr std::pair<const char*, const char*> kRoadClasses[] = {
        {"4001", "城市道路"}, {"4002", "城市快速路"}, {"4003", "高速公路"}};
    if (!trafficEyeType) return {};
    for (const auto& [code, text] : kRoadClasses) {
        if (*trafficEyeType == code) return text;
    }
    return {};
}

void CellEtyDigitalPolice::layoutSubviews() {
    CustomBaseCell::layoutSubviews();
    constexpr double margin = TableViewCell::kMargin;
    const double width = contentView().bounds().width();
    const double textWidth = width - 2 * margin - kRoadClassWidth;
    nameLb->setFrame(Rect::make(margin, 4, textWidth, 20));
    speedLb->setFrame(Rect::make(margin, 24, textWidth, 16));
    addressLb->setFrame(Rect::make(width - margin - kRoadClassWidth, 0, kRoadClassWidth, kHeight));
}

// The limit shows the remark's part before its first "|": the server puts what the camera catches
// after it, which the row has no room for.
void CellEtyDigitalPolice::fillData() {
    const auto camera = attachObj().as<EtyTrafficEyes>();
    nameLb->setText(camera ? camera->trafficEyeName.value_or("") : "");
    const auto limit = camera ? camera->getLimitSpeed() : std::nullopt;
    speedLb->setText(limit ? "限速：" + *limit : "");
    addressLb->setText(roadClassText(camera ? camera->trafficEyeType : std::nullopt));
}
