/*
 * Shows a fixed text as a scrolling screen. Opening it through the screen registry calls initView,
 * which obtains the view laid out by the registered function, sets the title and has it pushed.
 */
#include "app/ItemFunctionDeclarationView.h"

#include "app/AppInfoTexts.h"
#include "app/InfoTextPage.h"
#include "platform/ui/controller/Nib.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"

namespace {

void buildItemFunctionDeclarationView(platform::NibObjects& objects) {
    auto screen = std::make_shared<ItemFunctionDeclarationView>();
    // The page object is needed only during construction. Its scroll view and label outlive it
    // because they have been added as subviews of the screen.
    InfoTextPage page(*screen, AppInfoTexts::kFunctionDeclaration);
    objects.addTopLevelObject(screen);
}

const platform::NibRegistration kItemFunctionDeclarationViewLayout{ItemFunctionDeclarationView::kClassName,
                                                                   buildItemFunctionDeclarationView};
const ScreenRegistration kItemFunctionDeclarationViewScreen{
    ItemFunctionDeclarationView::kClassName,
    [] { GlobalNaviAction::PushComView(ItemFunctionDeclarationView::initView()); }};

}  // namespace

std::shared_ptr<ItemFunctionDeclarationView> ItemFunctionDeclarationView::initView() {
    auto screen = inits<ItemFunctionDeclarationView>();
    // Without a layout result the null pointer is passed on untitled.
    if (screen) screen->setTitleString("功能说明");
    return screen;
}
