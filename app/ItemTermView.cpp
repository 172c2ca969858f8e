/*
 * Makes a page out of the terms text and registers it, with its opener, under one class name.
 */
#include "app/ItemTermView.h"

#include "app/AppInfoTexts.h"
#include "app/InfoTextPage.h"
#include "platform/ui/controller/Nib.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"

namespace {

void buildItemTermView(platform::NibObjects& objects) {
    auto screen = std::make_shared<ItemTermView>();
    // The helper is needed just for the work its constructor does on the screen. It ends with this
    // function, while the screen lives on in objects.
    InfoTextPage page(*screen, AppInfoTexts::kTerms);
    objects.addTopLevelObject(screen);
}

const platform::NibRegistration kItemTermViewLayout{ItemTermView::kClassName, buildItemTermView};
const ScreenRegistration kItemTermViewScreen{ItemTermView::kClassName,
                                             [] { GlobalNaviAction::PushComView(ItemTermView::initView()); }};

}  // namespace

std::shared_ptr<ItemTermView> ItemTermView::initView() {
    auto screen = inits<ItemTermView>();
    // A null screen is returned as it is, without a title.
    if (screen) screen->setTitleString("服务条款");
    return screen;
}
