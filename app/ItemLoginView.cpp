/*
 * Lays out the login form in code and registers the layout and an opener under one class name.
 * Opening that name runs initView, which obtains the view through inits and titles it, and then
 * pushes the result.
 */
#include "app/ItemLoginView.h"

#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/ScreenRegistry.h"

using namespace platform;

namespace {

std::shared_ptr<TextField> field(double y, const char* placeholder) {
    auto made = std::make_shared<TextField>(Rect::make(20, y, 280, 31));
    made->setBorderStyle(TextBorderStyle::RoundedRect);
    made->setPlaceholder(placeholder);
    made->setFont(Font::systemFont(16));
    return made;
}

void buildItemLoginView(NibObjects& objects) {
    auto screen = std::make_shared<ItemLoginView>();
    screen->setBackgroundColor(Palette::pageGround());
    auto icon = std::make_shared<ImageView>(imageNamed("panelUserIcon"));
    // Centred on a page 320 wide: (320 - 68) / 2 = 126.
    icon->setFrame(Rect::make(126, 20, 68, 68));
    auto login = std::make_shared<Button>(Rect::make(20, 212, 280, 42));
    login->setTitle("登录");
    login->setTitleFont(Font::boldSystemFont(17));
    login->setBackgroundImage(imageNamed("panelButton"));
    auto note = std::make_shared<Label>(Rect::make(20, 264, 280, 40));
    note->setText("登录后，收藏、路线和报料记录将与账号同步。");
    note->setFont(Font::systemFont(13));
    note->setTextColor(Palette::hint());
    note->setNumberOfLines(2);
    // The element type is spelled out because the parts have different classes, which a plain
    // braced list could not deduce. The two fields have no name of their own; after this loop they
    // live on as subviews of the screen.
    for (const auto& part : std::initializer_list<std::shared_ptr<View>>{icon, field(104, "手机号码"),
                                                                         field(152, "密码"), login, note})
        screen->addSubview(part);
    objects.addTopLevelObject(screen);
}

// Constructing these two constants during static initialisation does the registering; nothing
// calls the builder by name.
const NibRegistration kItemLoginViewLayout{ItemLoginView::kClassName, buildItemLoginView};
const ScreenRegistration kItemLoginViewScreen{
    ItemLoginView::kClassName, [] { GlobalNaviAction::PushComView(ItemLoginView::initView()); }};

}  // namespace

std::shared_ptr<ItemLoginView> ItemLoginView::initView() {
    auto screen = inits<ItemLoginView>();
    // A null result from inits skips the title and goes on to the caller as null.
    if (screen) screen->setTitleString("用户登录");
    return screen;
}
