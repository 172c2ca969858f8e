#include "cameras/ItemFaviCCTVView.h"

#include "cameras/ItemGetServiceCCTVPopView.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Autoresizing.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewFrame.h"
#include "ui/ViewPlacement.h"
#include "ui/WeakOf.h"
#include "ui/ZelPushRefreshHelper.h"

using namespace platform;

namespace {

// The grid fills the content area; the spinner sits in its middle.
void buildItemFaviCCTVView(NibObjects& objects) {
    auto screen = std::make_shared<ItemFaviCCTVView>();
    screen->setFrame(Rect::make(0, 0, 320, Screen::mainBounds().height() - 64));
    screen->sc = std::make_shared<ScrollView>(screen->bounds());
    screen->sc->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    screen->sc->setShowsVerticalScrollIndicator(false);
    screen->sc->setAlwaysBounceVertical(true);
    screen->addSubview(screen->sc);
    screen->actV = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    addSubviewAtCenter(*screen, screen->actV);
    setHorizontalAlignMode(*screen->actV, 2);  // stays in the middle as the screen takes its height
    setVerticalAlignMode(*screen->actV, 2);
    objects.addTopLevelObject(screen);
}

const NibRegistration kLayout{ItemFaviCCTVView::kClassName, buildItemFaviCCTVView};

const ScreenRegistration kScreen{ItemFaviCCTVView::kClassName,
                                 [] { GlobalNaviAction::PushComView(ItemFaviCCTVView::initView()); }};

}  // namespace

ItemFaviCCTVView::~ItemFaviCCTVView() {
    RunLoop::main().cancel(readPause_);
}

std::shared_ptr<ItemFaviCCTVView> ItemFaviCCTVView::initView() {
    auto screen = inits<ItemFaviCCTVView>();
    if (!screen) return nullptr;
    screen->setTitleString("我的收藏");
    screen->refresher = std::make_unique<ZelPushRefreshHelper>(screen->sc);
    screen->refresher->refreshBlock = [weak = weakOf(*screen)] {
        if (const auto self = weak.lock()) self->getData();
    };
    screen->setBackgroundColor(Color::white(0.1, 1));
    if (GlobalFunction::checkIsIPhone5State()) screen->pageRowCount = 3;
    screen->grid = std::make_shared<VerticalScreenfulGrid>(
        screen->sc, Size{screen->kPicWidth, screen->kPicHeight}, screen->kPicHeight + 1, screen->pageColCount,
        screen->pageRowCount);
    screen->grid->onPageRested = [raw = screen.get()](int page) { raw->currentPage = page; };
    screen->grid->onTileLoaded = [raw = screen.get()](int index, std::shared_ptr<Image> picture) {
        raw->attachList[size_t(index)]->tempGetImg = std::move(picture);
    };
    screen->grid->onTileTapped = [raw = screen.get()](int index) { raw->handleTap(index); };
    screen->getData();
    return screen;
}

void ItemFaviCCTVView::getData() {
    actV->startAnimating();
    sc->setUserInteractionEnabled(false);
    RunLoop::main().cancel(readPause_);
    readPause_ = RunLoop::main().performAfterDelay(kReadPause, [weak = weakOf(*this)] {
        const auto self = weak.lock();
        if (!self) return;
        const auto favourites = EtyModal::sharedModal().faviCCTVList();
        self->attachList = favourites ? *favourites : EtyCCTVList{};
        self->initShape();
        self->refresher->updateLastRefreshTime();
        self->actV->stopAnimating();
        self->refresher->completed();
        self->sc->setUserInteractionEnabled(true);
    });
}

void ItemFaviCCTVView::initShape() {
    std::vector<PictureTileGrid::Tile> tiles;
    for (const auto& camera : attachList) tiles.push_back({camera->cctvName, camera->cctvURL});
    grid->layOut(tiles);
}

void ItemFaviCCTVView::handleTap(int index) {
    ItemGetServiceCCTVPopView::showOver(*this, attachList, attachList[size_t(index)]);
}
