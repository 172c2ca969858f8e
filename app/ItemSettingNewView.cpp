/*
 * Shows the settings as three tables, each inside a container inside a scroll view, and treats the
 * row's title text as the key for everything: icon, note and action. The builder makes the empty
 * boxes, initUIAndEvents adds and wires the tables, and refreshTitle fills the lists, sizes the
 * boxes and reloads. A tap goes from the table's click block through proccessWithTitle to the
 * matching entry of kEntries. Clearing the cache comes back to refreshTitle, which rebuilds the
 * rows and so shows the new size.
 */
#include "app/ItemSettingNewView.h"

#include "app/ItemSettingNewCell.h"
#include "model/EtyModal.h"
#include "model/ZelCacheImage.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/StringCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"

using namespace platform;

namespace {

constexpr double kBoxLeft = 10;
constexpr double kBoxWidth = 300;

constexpr const char* kClearCache = "清理缓存";

// Every entry the settings know, with its icon and action; the lists show five of them.
struct Entry {
    const char* title;
    const char* icon;
    // A plain function pointer, so the lambdas in the table cannot capture anything; the screen
    // comes in as the argument.
    void (*action)(ItemSettingNewView&);
};
const Entry kEntries[] = {
    {"用户登录", "ic_user", [](ItemSettingNewView&) {}},
    {kClearCache, "ic_clear",
     [](ItemSettingNewView& settings) {
         // The clearing may finish after the screen has gone, so the completion holds it weakly
         // and then does nothing.
         EtyModal::clearCacheWithCompleted([weak = weakOf(settings)] {
             if (const auto self = weak.lock()) self->refreshTitle();
         });
     }},
    {"检查更新", "ic_refresh", [](ItemSettingNewView&) { EtyModal::checkVerson(); }},
    {"推荐应用", "ic_recommend", [](ItemSettingNewView&) { EtyModal::recommand(); }},
    {"意见反馈", "ic_feedback", [](ItemSettingNewView&) { EtyModal::naviToFeedback(); }},
    {"使用指南", "ic_guide", [](ItemSettingNewView&) { EtyModal::naviToHelp(); }},
    {"关于我们", "ic_about", [](ItemSettingNewView&) { EtyModal::naviToAbout(); }},
};

std::shared_ptr<ZelSectionArray> titles(std::initializer_list<const char*> list) {
    auto array = std::make_shared<ZelSectionArray>();
    for (const char* title : list) array->push_back(std::make_shared<std::string>(title));
    return array;
}

// A row that holds no string gives an empty title instead of a null dereference.
std::string titleOf(const ZelRowObject& row) {
    const auto title = row.as<std::string>();
    return title ? *title : std::string();
}

void buildItemSettingNewView(NibObjects& objects) {
    auto settings = std::make_shared<ItemSettingNewView>();
    settings->setBackgroundColor(Color::fromRGBA255(240, 243, 247));
    // Takes the two members by reference and fills them in. The heights start at 0 because
    // refreshTitle sets them from the number of rows.
    const auto group = [&](std::shared_ptr<ScrollView>& sc, std::shared_ptr<View>& container) {
        sc = std::make_shared<ScrollView>(Rect::make(kBoxLeft, 0, kBoxWidth, 0));
        sc->setBackgroundColor(Color::clear());
        container = std::make_shared<View>(Rect::make(0, 0, kBoxWidth, 0));
        container->setBackgroundColor(Color{1, 1, 1, 1});
        sc->addSubview(container);
        settings->addSubview(sc);
    };
    group(settings->sc1, settings->tbContainerV1);
    group(settings->sc2, settings->tbContainerV2);
    group(settings->sc3, settings->tbContainerV3);
    objects.addTopLevelObject(settings);
}

const NibRegistration kItemSettingNewViewLayout{ItemSettingNewView::kClassName, buildItemSettingNewView};

const ScreenRegistration kItemSettingNewViewScreen{
    ItemSettingNewView::kClassName, [] { GlobalNaviAction::PushComView(ItemSettingNewView::initView()); }};

}  // namespace

std::shared_ptr<ItemSettingNewView> ItemSettingNewView::initView() {
    auto settings = inits<ItemSettingNewView>();
    if (!settings) return nullptr;
    settings->setTitleString("设置");
    // Has to come after inits, since it dereferences the containers and scroll views that the
    // builder made.
    settings->initUIAndEvents();
    return settings;
}

void ItemSettingNewView::initUIAndEvents() {
    // Pictures are loaded for the whole entry table, not just for the titles on show, so a title
    // can be added to a list without touching this map.
    for (const Entry& entry : kEntries) imgDic[entry.title] = imageValue(entry.icon);
    tbV1 = std::make_shared<ZelTableView>(tbContainerV1->bounds());
    tbV2 = std::make_shared<ZelTableView>(tbContainerV2->bounds());
    tbV3 = std::make_shared<ZelTableView>(tbContainerV3->bounds());
    configTable(*tbV1, &ItemSettingNewView::titleList1);
    configTable(*tbV2, &ItemSettingNewView::titleList2);
    configTable(*tbV3, &ItemSettingNewView::titleList3);
    // groups() copies the pointers, so it must run after the tables are made. The title lists are
    // still null at this point, and this loop leaves them alone; refreshTitle creates them.
    for (const Group& group : groups()) {
        group.sc->setScrollEnabled(false);
        group.table->getInnerTableView()->setScrollEnabled(false);
        group.table->showShape();
    }
    refreshTitle();
}

// The blocks hold the screen weakly: the tables belong to it.
void ItemSettingNewView::configTable(ZelTableView& table,
                                     std::shared_ptr<ZelSectionArray> ItemSettingNewView::*list) {
    const auto weak = weakOf(*this);
    // The list is named by a pointer to member and read at each call. refreshTitle can therefore
    // put a new array in the member, and the table finds it without being wired again.
    table.sectionArrays = [weak, list](int) {
        const auto self = weak.lock();
        return self ? (*self).*list : nullptr;
    };
    table.proccessCellBlock = [weak](const ZelRowObject& row) -> std::shared_ptr<TableViewCell> {
        const auto self = weak.lock();
        return self ? self->cellForTitle(titleOf(row)) : nullptr;
    };
    table.proccessCellHeightBlock = [weak](const ZelRowObject&) {
        const auto self = weak.lock();
        return self ? double(self->cellHei) : 0.0;
    };
    table.proccessClickBlock = [weak](const ZelRowObject& row) {
        if (const auto self = weak.lock()) self->proccessWithTitle(titleOf(row));
    };
}

std::shared_ptr<TableViewCell> ItemSettingNewView::cellForTitle(const std::string& title) const {
    const auto icon = imgDic.find(title);
    // A title missing from imgDic gives a row without an icon, not a failure.
    auto cell = ItemSettingNewCell::initWithTitle(Json(title), icon == imgDic.end() ? nullptr : icon->second);
    // The size is read while the cell is being built, so reloading the table is what brings the
    // note up to date.
    if (cell && title == kClearCache)
        cell->confiSubTitle(Json(formatFixed(ZelCacheImage::sharedObj().getFileSize(), 1) + " M"));
    return cell;
}

void ItemSettingNewView::refreshTitle() {
    // The lists must be replaced before groups() is called below, because a group copies the list
    // pointer of that moment. The first list is empty, so its box gets no rows, but it still takes
    // its turn in the stacking.
    titleList1 = titles({});
    titleList2 = titles({kClearCache, "检查更新"});
    titleList3 = titles({"意见反馈", "使用指南", "关于我们"});
    float nextTop = lineDiff;
    for (const Group& group : groups()) {
        // Two rows give 2 * 44 = 88, three give 132.
        setHeight(*group.table, cellHei * float(group.list->size()));
        EtyModal::proccessTBContainerV(*group.container, group.table);
        EtyModal::proccessSCAdjustContentSizeWithSC(*group.sc, group.container);
        // Read back from the table after the two helpers have run, so the box takes the height the
        // table has by then.
        setHeight(*group.sc, height(*group.table));
        setTop(*group.sc, nextTop);
        // With box heights of 0, 88 and 132 and a gap of 6, the tops become 6, 12 and 106: the
        // empty first box still adds its gap.
        nextTop = bottom(*group.sc) + lineDiff;
    }
    // Reloading waits until all the boxes have their final size and place.
    for (const Group& group : groups()) group.table->reloadData();
}

std::array<ItemSettingNewView::Group, 3> ItemSettingNewView::groups() const {
    return {{{tbV1, tbContainerV1, sc1, titleList1},
             {tbV2, tbContainerV2, sc2, titleList2},
             {tbV3, tbContainerV3, sc3, titleList3}}};
}

// Titles are compared as text with kEntries and the first match ends the search. A title changed
// in refreshTitle but not in the table would lose both its icon and its action.
void ItemSettingNewView::proccessWithTitle(const std::string& title) {
    for (const Entry& entry : kEntries) {
        if (title == entry.title) return entry.action(*this);
    }
}
