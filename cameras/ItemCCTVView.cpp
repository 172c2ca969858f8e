/*
 * Sets up the camera play screen as an empty frame below the navigation area and fills it with one
 * play view, which is cleared when the user goes back.
 */
#include "cameras/ItemCCTVView.h"

#include "cameras/ItemCCTVNewPlayModeView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/view/Screen.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewFrame.h"

namespace {

constexpr double kCCTVNavigationHeight = 64;

void buildItemCCTVView(platform::NibObjects& objects) {
    auto screen = std::make_shared<ItemCCTVView>();
    // The height follows the device: a screen 568 points high gives 568 - 64 = 504.
    screen->setFrame(
        platform::Rect::make(0, 0, 320, platform::Screen::mainBounds().height() - kCCTVNavigationHeight));
    objects.addTopLevelObject(screen);
}

const platform::NibRegistration kItemCCTVViewLayout{ItemCCTVView::kClassName, buildItemCCTVView};

const ScreenRegistration kItemCCTVViewScreen{ItemCCTVView::kClassName,
                                             [] { GlobalNaviAction::PushComView(ItemCCTVView::initView()); }};

}  // namespace

std::shared_ptr<ItemCCTVView> ItemCCTVView::initView() {
    auto screen = inits<ItemCCTVView>();
    if (!screen) return nullptr;
    screen->setTitleString("监控快拍");
    screen->contentV = ItemCCTVNewPlayModeView::initView();
    // The screen owns the play view and hands it only a raw pointer back, so the two do not keep
    // each other alive.
    screen->contentV->parentV = screen.get();
    adjustAddSubView(*screen, screen->contentV);
    return screen;
}

void ItemCCTVView::backAction() {
    // contentV is set only by initView, so a screen built from the layout alone has none.
    if (contentV) contentV->clears();
    CommonView::backAction();
}
