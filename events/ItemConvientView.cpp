/*
 * Joins a tab strip and a pager of four list pages. Tapping a tab only scrolls the pager; the
 * pager reports the chosen page through selectPageBlock, and proccessSelectIndx then marks the tab
 * and lets that page load. The containers come from the layout builder, and initUIAndEvent fills
 * them, so it must run after inits. One index serves the tabs, the pager and the pages array
 * alike.
 */
#include "events/ItemConvientView.h"

#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/PageControl.h"
#include "ui/ComTab3.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/PageScrollView.h"
#include "ui/Palette.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

constexpr double kTabHeight = 40;

// The pages in tab order: the title and the kind of points each lists.
struct PageRow {
    const char* title;
    BianMinPoiType kind;
};
// A further page needs both a row here and a higher kPageCount. Raising the count alone leaves a
// row with a null title, which cannot be assigned to the std::string in titles.
constexpr PageRow kPages[ItemConvientView::kPageCount] = {{"拥堵点", BianMinPoiTypeYongDu},
                                                          {"内涝点", BianMinPoiTypeNeiLao},
                                                          {"快处快赔点", BianMinPoiTypeKuaiPei},
                                                          {"违章抓拍点", BianMinPoiTypeWeiZhang}};

void buildItemConvientView(NibObjects& objects) {
    // The content container gets what the tab strip leaves: 504 - 40 = 464 or 416 - 40 = 376. The
    // masks then let it follow the screen's size while the strip keeps its height.
    const double height = GlobalFunction::checkIsIPhone5State() ? 504 : 416;
    auto screen = std::make_shared<ItemConvientView>();
    screen->setFrame(Rect::make(0, 0, 320, height));
    screen->setBackgroundColor(Palette::formGround());
    screen->topContainerV = std::make_shared<View>(Rect::make(0, 0, 320, kTabHeight));
    screen->topContainerV->setAutoresizingMask(AutoresizingFlexibleWidth);
    screen->contentContainerV = std::make_shared<View>(Rect::make(0, kTabHeight, 320, height - kTabHeight));
    screen->contentContainerV->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    screen->addSubview(screen->topContainerV);
    screen->addSubview(screen->contentContainerV);
    objects.addTopLevelObject(screen);
}

const NibRegistration kItemConvientViewLayout{ItemConvientView::kClassName, buildItemConvientView};

const ScreenRegistration kItemConvientViewScreen{
    ItemConvientView::kClassName, [] { GlobalNaviAction::PushComView(ItemConvientView::initView()); }};

}  // namespace

std::shared_ptr<ItemConvientView> ItemConvientView::initView() {
    auto screen = inits<ItemConvientView>();
    if (!screen) return nullptr;
    screen->setTitleString("便民服务");
    screen->initUIAndEvent();
    return screen;
}

void ItemConvientView::initUIAndEvent() {
    clearColor(*topContainerV);
    clearColor(*contentContainerV);
    std::vector<std::string> tabTitles;
    for (size_t i = 0; i < titles.size(); ++i) {
        titles[i] = kPages[i].title;
        tabTitles.push_back(titles[i]);
    }
    topTab = std::make_shared<ComTab3>(topContainerV->bounds(), tabTitles, this);
    topContainerV->addSubview(topTab);
    pagev = std::make_shared<PageScrollView>(contentContainerV->bounds(), kPageCount);
    setFullAdjust(*pagev);
    contentContainerV->addSubview(pagev);
    // The tab strip already shows which page is chosen, so the pager's own indicator is taken out.
    pagev->getPageControl().removeFromSuperview();
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i] = ItemConvientListView::initView(kPages[i].kind);
        // A page that could not be made leaves its index empty, and the pages after it keep the
        // index of their tab.
        if (!pages[i]) continue;
        setFullAdjust(*pages[i]);
        pages[i]->setFrame(pagev->bounds());
        pagev->addView(pages[i], std::int64_t(i));
    }
    // Connected after the pages are added, and followed by an explicit first selection, so the
    // first list starts loading without a tap or swipe. That call needs topTab and pages to be in
    // place.
    pagev->selectPageBlock = [this](std::int64_t index) { proccessSelectIndx(int(index)); };
    proccessSelectIndx(0);
}

void ItemConvientView::proccessSelectIndx(int index) {
    // Guards the array access below, since the index comes from the pager.
    if (index < 0 || index >= kPageCount) return;
    topTab->setSelectedIndex(index, false);
    if (pages[size_t(index)]) pages[size_t(index)]->tryGetData();
}

void ItemConvientView::ComTab3SelectedChanged(std::int64_t index) {
    // The strip is created before the pager, so a change reported in between finds pagev null and
    // is ignored.
    if (pagev) pagev->scrollToIndex(int(index), true);
}
