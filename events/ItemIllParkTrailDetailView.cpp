/*
 * Shows one towing record as a table of titled rows. initViewWithEty stores the record, copies the
 * row titles and builds the table; the titles are the table's row objects, and the cell block
 * looks each one up in rows() again to get its value from the record. The titles must therefore be
 * filled before buildList runs.
 */
#include "events/ItemIllParkTrailDetailView.h"

#include "events/EtyCarInfoCell.h"
#include "events/ItemIllParkTrailSearchView.h"
#include "model/EtyCarInfo.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "ui/Inits.h"
#include "ui/ViewFrame.h"
#include "ui/ZelTableView.h"

#include <algorithm>
#include <functional>

using namespace platform;

namespace {

// The rows in order: the title and how the record gives the value.
struct Row {
    const char* title;
    // Gives Json because most fields are passed on as the record holds them; the plate type is
    // first turned from its code into a title.
    std::function<Json(const EtyCarInfo&)> value;
};

// Built once, on the first call, and shared by the title list and the cells. Titles must differ
// from one another, since a lookup takes the first match.
const std::vector<Row>& rows() {
    static const std::vector<Row> list = {
        {"车牌种类",
         [](const EtyCarInfo& ety) { return Json(ItemIllParkTrailSearchView::convertTypeByCode(ety.hpzl)); }},
        {"车牌号码", [](const EtyCarInfo& ety) { return ety.hphm; }},
        {"违法行为", [](const EtyCarInfo& ety) { return ety.voilation; }},
        {"违法地点", [](const EtyCarInfo& ety) { return ety.wfdz; }},
        {"违法日期", [](const EtyCarInfo& ety) { return ety.wfsj; }},
        {"停车场", [](const EtyCarInfo& ety) { return ety.stopaddress; }},
        {"执法单位", [](const EtyCarInfo& ety) { return ety.zfdw; }},
        {"执法时间", [](const EtyCarInfo& ety) { return ety.zfsj; }},
    };
    return list;
}

void buildItemIllParkTrailDetailView(NibObjects& objects) {
    auto detail = std::make_shared<ItemIllParkTrailDetailView>();
    detail->setFrame(Rect::make(0, 0, 320, GlobalFunction::checkIsIPhone5State() ? 504 : 416));
    detail->setBackgroundColor(Color{1, 1, 1, 1});
    objects.addTopLevelObject(detail);
}

const NibRegistration kItemIllParkTrailDetailViewLayout{ItemIllParkTrailDetailView::kClassName,
                                                        buildItemIllParkTrailDetailView};

std::string titleOf(const ZelRowObject& row) {
    // A row object that is not a string gives an empty title, which matches no row.
    const auto title = row.as<std::string>();
    return title ? *title : std::string();
}

}  // namespace

std::shared_ptr<ItemIllParkTrailDetailView> ItemIllParkTrailDetailView::initViewWithEty(
    std::shared_ptr<EtyCarInfo> ety) {
    auto detail = inits<ItemIllParkTrailDetailView>();
    // Without a layout or a record there is no screen, so the code below may dereference both.
    if (!detail || !ety) return nullptr;
    detail->attachEty = std::move(ety);
    detail->setTitleString(GlobalFunction::getSaveString(detail->attachEty->hphm));
    detail->proccessTitles();
    detail->buildList();
    return detail;
}

void ItemIllParkTrailDetailView::proccessTitles() {
    titles.clear();
    for (const Row& row : rows()) titles.emplace_back(row.title);
}

void ItemIllParkTrailDetailView::buildList() {
    tbView = std::make_shared<ZelTableView>(bounds());
    setFullAdjust(*tbView);
    tbView->autoAdjustCellHeight = true;
    auto section = std::make_shared<ZelSectionArray>();
    for (const std::string& title : titles) section->push_back(std::make_shared<std::string>(title));
    // The same section object is returned for whatever section number is asked.
    tbView->sectionArrays = [section](int) { return section; };
    // Captures the record and not the screen: the cells keep their data alive, and the table,
    // which the screen owns, does not hold the screen in return.
    tbView->proccessCellBlock =
        [ety = attachEty](const ZelRowObject& object) -> std::shared_ptr<TableViewCell> {
        auto cell = EtyCarInfoCell::initCell();
        if (!cell) return nullptr;
        const std::string title = titleOf(object);
        const auto row = std::ranges::find_if(rows(), [&](const Row& r) { return title == r.title; });
        cell->confiTitle(Json(title));
        // A title without a row still gets a cell, with an empty Json as its content.
        cell->confiContent(row == rows().end() ? Json() : row->value(*ety));
        return cell;
    };
    tbView->showShape();
    addSubview(tbView);
}
