/*
 * Shows a fixed table of entries as two boxed lists and opens an entry's web page when its row is
 * tapped. kEntries feeds everything: the heights of the containers, the titles of the rows and the
 * lookup after a tap. initView splits the titles first and then builds the lists from them. A row
 * carries only its title, so proccessClickWithObj finds the path by comparing titles.
 */
#include "events/ItemCarManageMenuView.h"

#include "api/ApiConfig.h"
#include "events/ItemCarMagageView.h"
#include "events/ItemCarManageMenuCell.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelTableView.h"

#include <algorithm>

using namespace platform;

namespace {

// The menu's entries: which list, the text and the page's path on the office's site.
struct Entry {
    // Must be 1 or 2: refreshTitles puts anything but 1 in the second list, while the second
    // container's height counts only the 2s.
    int list;
    // Also the key a tap is looked up by, so it must be unique; of two equal titles the first
    // would open for both.
    const char* title;
    // Starts with a slash because it is joined directly to the host name.
    const char* path;
};
constexpr Entry kEntries[] = {
    {1, "机动车业务指南", "/html/jdc/index.html"},     {1, "驾驶证业务指南", "/html/jsz/index.html"},
    {2, "1、办理驾驶证业务", "/ZiZhu/New/jszyw.html"}, {2, "2、办理机动车业务", "/ZiZhu/New/jdcyw.html"},
    {2, "3、业务办理查询", "/ZiZhu/ZiZhuCX.aspx"},     {2, "4、办理流程和所需材料", "/ZiZhu/New/flow.html"},
};

constexpr double kLeft = 10;
constexpr double kWidth = 300;
constexpr double kFirstTop = 16;
constexpr double kGap = 20;

// Two entries give 2 * 44 = 88 points and four give 176, exactly the rows' height. The lists do
// not scroll, so a row beyond it could not be reached.
double listHeight(int list) {
    return double(std::ranges::count(kEntries, list, &Entry::list)) * ItemCarManageMenuCell::kHeight;
}

void buildItemCarManageMenuView(NibObjects& objects) {
    auto menu = std::make_shared<ItemCarManageMenuView>();
    menu->setFrame(Rect::make(0, 0, 320, GlobalFunction::checkIsIPhone5State() ? 504 : 416));
    menu->setBackgroundColor(Color::fromRGBA255(240, 243, 247));
    menu->v1 = std::make_shared<View>(Rect::make(kLeft, kFirstTop, kWidth, listHeight(1)));
    // The first box spans y 16 to 104, so the second starts at 124 and ends at 300, within even
    // the shorter screen of 416.
    menu->v2 =
        std::make_shared<View>(Rect::make(kLeft, menu->v1->frame().maxY() + kGap, kWidth, listHeight(2)));
    menu->addSubview(menu->v1);
    menu->addSubview(menu->v2);
    objects.addTopLevelObject(menu);
}

const NibRegistration kItemCarManageMenuViewLayout{ItemCarManageMenuView::kClassName,
                                                   buildItemCarManageMenuView};

const ScreenRegistration kItemCarManageMenuViewScreen{
    ItemCarManageMenuView::kClassName,
    [] { GlobalNaviAction::PushComView(ItemCarManageMenuView::initView()); }};

// A row object that holds no string gives an empty title, which matches no entry, so a tap on it
// opens nothing.
std::string titleOf(const ZelRowObject& row) {
    const auto title = row.as<std::string>();
    return title ? *title : std::string();
}

}  // namespace

std::shared_ptr<ItemCarManageMenuView> ItemCarManageMenuView::initView() {
    auto menu = inits<ItemCarManageMenuView>();
    if (!menu) return nullptr;
    menu->setTitleString("车驾管");
    // The titles must be ready before initUIAndEvent, because makeList copies them into its rows.
    menu->refreshTitles();
    menu->initUIAndEvent();
    return menu;
}

// Clears first so that a repeated call does not double the titles. Lists already built keep their
// own copies and do not change.
void ItemCarManageMenuView::refreshTitles() {
    myTitles1.clear();
    myTitles2.clear();
    for (const Entry& entry : kEntries) (entry.list == 1 ? myTitles1 : myTitles2).push_back(entry.title);
}

void ItemCarManageMenuView::initUIAndEvent() {
    clearColor(*v1);
    clearColor(*v2);
    // Each call of makeList adds a new list to its container, so this is meant to run once per
    // menu.
    tbv = makeList(*v1, myTitles1);
    tbv2 = makeList(*v2, myTitles2);
}

// A list in a rounded grey box that shows what fits in its container and does not scroll.
std::shared_ptr<ZelTableView> ItemCarManageMenuView::makeList(View& container,
                                                              const std::vector<std::string>& titles) {
    auto list = std::make_shared<ZelTableView>(container.bounds());
    list->autoAdjustCellHeight = true;
    auto rows = std::make_shared<ZelSectionArray>();
    for (const std::string& title : titles) rows->push_back(std::make_shared<std::string>(title));
    // The closure shares ownership of the rows, which keeps them alive after makeList returns, and
    // gives the same rows for whatever section is asked for.
    list->sectionArrays = [rows](int) { return rows; };
    list->proccessCellBlock = [](const ZelRowObject& row) -> std::shared_ptr<TableViewCell> {
        return ItemCarManageMenuCell::initCellWithString(Json(titleOf(row)));
    };
    // The menu owns the list and the list owns this handler, so a strong pointer to the menu would
    // keep all of them alive for good.
    list->proccessClickBlock = [weak = weakOf(*this)](const ZelRowObject& row) {
        if (auto self = weak.lock()) self->proccessClickWithObj(titleOf(row));
    };
    GlobalFunction::proccessLayerBorder(*list, Color{1, 1, 1, 1}, Color::white(0.8, 1), 1, 4);
    list->getInnerTableView()->setScrollEnabled(false);
    list->showShape();
    container.addSubview(list);
    return list;
}

void ItemCarManageMenuView::proccessClickWithObj(const std::string& title) {
    // Searches the same table the rows came from, so the title must match in full, its leading
    // number included.
    const auto entry = std::ranges::find_if(kEntries, [&](const Entry& e) { return title == e.title; });
    if (entry == std::end(kEntries)) return;
    const std::string address = "http://" + VehicleOfficeHost() + entry->path;
    GlobalNaviAction::PushComView(ItemCarMagageView::initViewWithUrlString(address, title));
}
