/*
 * Builds and fills one row of a road list: a mark at the left and the road's text with its camera
 * count. The builder lays out the views, awakeFromNib blanks the text, and fillData then draws
 * from the attached road and the selected flag, so the flag has to be set before fillData runs.
 */
#include "cameras/CellEtyMyRouteSearch.h"

#include "model/EtyModal.h"
#include "model/EtyRoad.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"

using namespace platform;

namespace {

void buildCellEtyMyRouteSearch(NibObjects& objects) {
    auto cell = std::make_shared<CellEtyMyRouteSearch>();
    cell->setFrame(Rect::make(0, 0, 160, CellEtyMyRouteSearch::kRowHeight));
    // Centred in the row's height: (41.6 - 15) / 2 = 13.3.
    cell->imgVHead = std::make_shared<ImageView>(Rect::make(6, 13.3, 15, 15));
    cell->imgVHead->setImage(imageNamed("MyRouteRoadMark"));
    cell->contentView().addSubview(cell->imgVHead);
    cell->lbContent = std::make_shared<Label>(Rect::make(25, 0, 132, CellEtyMyRouteSearch::kRowHeight));
    cell->lbContent->setFont(Font::systemFont(14));
    cell->lbContent->setAdjustsFontSizeToFitWidth(true);
    // A long name may shrink from 14 to about 9.8 points to fit the 132 points of width.
    cell->lbContent->setMinimumScaleFactor(0.7);
    cell->contentView().addSubview(cell->lbContent);
    objects.addTopLevelObject(cell);
}

const NibRegistration kCellEtyMyRouteSearchLayout{CellEtyMyRouteSearch::kClassName,
                                                  buildCellEtyMyRouteSearch};

std::string rowText(const EtyRoad& road) {
    // The row with kNearbyRowID stands for the favourites, so its count comes from the shared
    // favourites list, or is 0 when there is no list.
    if (road.roadID == EtyRoad::kNearbyRowID) {
        const auto favourites = EtyModal::sharedModal().faviCCTVList();
        return "我的收藏 [" + std::to_string(favourites ? favourites->size() : 0) + "]";
    }
    if (road.roadID == EtyRoad::kPickedRowID) return "选定的";
    return road.roadName.value_or("") + " [" + road.cctvNum.value_or("") + "]";
}

}  // namespace

void CellEtyMyRouteSearch::awakeFromNib() {
    CustomBaseCell::awakeFromNib();
    lbContent->setText("");
}

void CellEtyMyRouteSearch::fillData() {
    imgVHead->setHidden(!isSelectedState_);
    const auto road = attachObj().as<EtyRoad>();
    lbContent->setText(road ? rowText(*road) : "");
    lbContent->setTextColor(isSelectedState_ ? Color::fromRGBA255(0, 118, 191) : Color::white(0.15, 1));
}
