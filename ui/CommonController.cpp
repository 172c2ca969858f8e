/*
 * Frames a screen with a navigation bar and a content area, in one of two ways.
 * initWithCommonView() makes a CommonNaviBar in code and hosts a CommonView, which receives the
 * bar's taps and the appearance events. initWithTitle() loads a CommonNavigationBar from the
 * interface file and picks its right button from a table by controller type. bar_ belongs to the
 * first way, naviBar_ and mainiItem_ to the second, and methods for one bar do nothing when it is
 * absent. Both ways set their fields before first touching view(), because that runs loadView()
 * and initComponent().
 */
#include "ui/CommonController.h"

#include "model/GlobalFunction.h"
#include "platform/ui/controller/NavigationItem.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/CommonControllerLayout.h"
#include "ui/CommonNaviBar.h"
#include "ui/CommonNavigationBar.h"
#include "ui/CommonView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

// The name must match the one loadView() asks the registry for.
const NibRegistration kCommonControllerLayout{"CommonController", buildCommonControllerLayout};

constexpr float kTopMarkOnSystem7 = 20;

// The right buttons of the interface-file path: picture, title, size and what a tap runs before
// naviRightButtonClick. Types without a row get a blank, inert 30 x 30 button.
struct TypeButton {
    int type;
    const char* image;
    const char* title;  // null: no title
    double width;
    double height;
    void (CommonController::*action)();  // null: only naviRightButtonClick
};

// Rows are found by type, so their order is free as long as types stay unique. An empty title
// differs from a null one: type 7 still gets its title font and colour set. Type 1 has no action
// because otherBtnClickAction() handles it itself.
const TypeButton kTypeButtons[] = {
    {1, "imgControllerHome", nullptr, 30, 30, nullptr},
    {2, "naviBtnEdit3", nullptr, 30, 30, &CommonController::naviEditClick},
    {3, "NaviRefresh", nullptr, 30, 30, &CommonController::naviRefreshClick},
    {4, "imgControllerSearch", nullptr, 30, 30, &CommonController::naviSearchClick},
    {5, "TabSelected", "注册", 30, 30, &CommonController::naviRegistClick},
    {-1, "TabSelected", "提醒定制", 70, 30, &CommonController::naviCustomClick},
    {6, "imgControllerHelp", nullptr, 30, 30, &CommonController::naviHelpClick},
    {7, "naviBtnFinish2", "", 30, 30, &CommonController::naviCommitClick},
    {8, "btnLogout", nullptr, 40, 30, &CommonController::naviLogoutClick},
    {9, "imgControllerShare", nullptr, 36, 28.5, nullptr},
    {10, "NaviCarManageAdd", nullptr, 30, 30, nullptr},
    {11, "NaviCarManageEdit", nullptr, 30, 30, nullptr},
    {12, "NaviCarManageDelete", nullptr, 30, 30, nullptr},
    {13, "NaviMap", nullptr, 30, 30, nullptr},
    {14, "NaviNearCCTV", nullptr, 30, 30, nullptr},
};
constexpr int kHomeType = 1;

const TypeButton* typeButton(int type) {
    for (const TypeButton& row : kTypeButtons) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

// A bar action that reaches the controller only while it lives: its views may be held past it.
template <class Member>
std::function<void()> whileAlive(CommonController& controller, Member member) {
    // shared_from_this() works only once a shared_ptr owns the controller, so this can't be called
    // from the constructor. That is why the init functions create the object first and set it up
    // afterwards.
    return [weak = std::weak_ptr(std::static_pointer_cast<CommonController>(controller.shared_from_this())),
            member] {
        // The locked pointer also keeps the controller alive until the member returns, even if
        // that member pops it off the navigation stack.
        if (auto self = weak.lock()) ((*self).*member)();
    };
}

}  // namespace

CommonController::CommonController() = default;

CommonController::~CommonController() {
    // The view may outlive this controller, so its raw back pointer is cleared, but only if it has
    // not been given another parent meanwhile.
    if (innerCommonView_ && innerCommonView_->parentNaviCommoncontroller() == this)
        innerCommonView_->setParentNaviCommoncontroller(nullptr);
}

std::shared_ptr<CommonController> CommonController::initWithCommonView(std::shared_ptr<CommonView> view,
                                                                       bool showNaviBar) {
    std::shared_ptr<CommonController> controller(new CommonController());
    controller->setUpWithCommonView(std::move(view), showNaviBar);
    return controller;
}

std::shared_ptr<CommonController> CommonController::initWithTitle(const std::string& title,
                                                                  int controllerType) {
    std::shared_ptr<CommonController> controller(new CommonController());
    controller->setUpWithTitle(title, controllerType);
    return controller;
}

void CommonController::setUpWithCommonView(std::shared_ptr<CommonView> view, bool showNaviBar) {
    showType = ShowPushed;
    topMark_ = GlobalFunction::checkisIos7() ? kTopMarkOnSystem7 : 0;
    isShowNavi_ = showNaviBar;
    if (showNaviBar) {
        bar_ = CommonNaviBar::initNaviBar();
        setOrigin(*bar_, {0, topMark_});
        // A title string wins over a title view; with neither, the bar keeps the title it was made
        // with.
        if (view && view->hasTitleString())
            bar_->setTitleString(view->titleString());
        else if (view && view->titleView())
            bar_->setTitleView(view->titleView());
        this->view()->addSubview(bar_);
        bar_->setBackClickAction(whileAlive(*this, &CommonController::back));
        bar_->setRightClickAction(whileAlive(*this, &CommonController::rightButtonTapped));
    }
    // Without a bar the content moves up into its place, below topMark_ only.
    contentView_ = makeContentArea(showNaviBar ? kBarHeight : 0);
    if (view) addContentCommonView(std::move(view));
}

void CommonController::setUpWithTitle(const std::string& title, int controllerType) {
    topMark_ = GlobalFunction::checkisIos7() ? kTopMarkOnSystem7 : 0;
    // These fields have to be set before makeContentArea(), whose first view() call builds the bar
    // from them.
    fromInterfaceFile_ = true;
    controllerType_ = controllerType;
    titleString_ = title;
    contentView_ = makeContentArea(kBarHeight);  // loading the view runs initComponent
}

std::shared_ptr<View> CommonController::makeContentArea(double barHeight) {
    const double height = view()->bounds().height();
    // Whatever is taken off the top is also taken off the height, so the area ends at the view's
    // bottom. With a 480-point view, topMark_ 20 and no bar, it starts at 20 and is 460 high.
    auto area =
        std::make_shared<View>(Rect::make(0, topMark_ + barHeight, 320, height - barHeight - topMark_));
    area->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight |
                              AutoresizingFlexibleBottomMargin);
    area->setClipsToBounds(true);
    view()->addSubview(area);
    return area;
}

void CommonController::loadView() {
    if (fromInterfaceFile_) {
        if (auto objects = NibRegistry::shared().loadNibNamed("CommonController")) {
            setView(objects->firstObject());
            naviBar_ = objects->outlet<CommonNavigationBar>("naviBar");
        }
    }
    // Reached with no view on the initWithCommonView() path, or when the interface file gave none;
    // a plain view is used then.
    if (!isViewLoaded()) ViewController::loadView();
    // Has to follow the outlet lookup, since initComponent() returns at once while naviBar_ is
    // null.
    initComponent();
}

void CommonController::addContentCommonView(std::shared_ptr<CommonView> view) {
    innerCommonView_ = view;
    view->setAutoresizingMask(AutoresizingAll);
    view->setParentNaviCommoncontroller(this);
    view->setFrame(contentView_->bounds());
    contentView_->addSubview(view);
    // Runs last, so the view already has its parent controller, its final frame and its place in
    // the hierarchy when it builds its parts.
    view->initComponents();
}

void CommonController::confiTitleString(const std::string& title) {
    if (bar_) bar_->setTitleString(title);
}

void CommonController::confiTitleView(std::shared_ptr<View> view) {
    if (bar_) bar_->setTitleView(std::move(view));
}

void CommonController::changeNaviRightButtonWithImg(std::shared_ptr<const Image> image, float width,
                                                    float height) {
    // Cleared along with the picture, because rightButtonTapped() goes by this flag: left set, the
    // new button would still return to the root screen.
    naviHomeState_ = false;
    if (bar_) bar_->changeNaviRightButtonWithImg(std::move(image), width, height);
}

void CommonController::changeNaviRightButtonImgName(const std::string& imageName) {
    naviHomeState_ = false;
    if (bar_) bar_->changeNaviRightButtonImgName(imageName);
}

void CommonController::changeNaviHomeState() {
    naviHomeState_ = true;
    if (bar_) bar_->changeNaviHomeState();
}

void CommonController::changeNaviNone() {
    naviHomeState_ = false;
    if (bar_) bar_->changeNaviNone();
}

// The home state comes first and works even without a hosted view. Otherwise the tap goes to the
// hosted view, or, in a tabbed one with changeRightBtnActionWhenSelectedChanged set, to its
// current child; if there is no such child, nothing happens.
void CommonController::rightButtonTapped() {
    if (naviHomeState_) {
        GlobalNaviAction::PopViewControllerToRoot();
        return;
    }
    const auto& shown = innerCommonView_;
    if (!shown) return;
    switch (shown->getComViewStyle()) {
        case CommonView::StylePlain:
            shown->naviRightBtnClick();
            break;
        case CommonView::StyleTopTab:
        case CommonView::StyleBottomTab:
            if (shown->changeRightBtnActionWhenSelectedChanged) {
                if (const auto& child = shown->currentView()) child->naviRightBtnClick();
            } else {
                shown->naviRightBtnClick();
            }
            break;
        default:
            break;
    }
}

// The hosted view decides what going back means; this method closes nothing itself.
void CommonController::back() {
    if (innerCommonView_) innerCommonView_->backAction();
}

// Closes the screen the way it was shown: a presented one is dismissed, a pushed one popped.
void CommonController::actualBack() {
    if (showType == ShowPresented)
        dismissViewController(true);
    else if (showType == ShowPushed)
        GlobalNaviAction::PopViewController();
}

// For plain views: unlike addContentCommonView(), it sets no parent and leaves innerCommonView_
// alone, so the view gets no bar taps or appearance events from here.
void CommonController::addContentView(std::shared_ptr<View> view) {
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view->setFrame(contentView_->bounds());
    contentView_->addSubview(std::move(view));
}

void CommonController::initComponent() {
    if (!naviBar_) return;
    setTop(*naviBar_, topMark_);
    mainiItem_ = std::make_shared<NavigationItem>();

    auto backButton = std::make_shared<Button>(Rect::make(0, 0, 24, 30));
    backButton->setBackgroundImage(imageNamed("imgControllerBack"));
    backButton->setBackTarget(true);
    backButton->addTarget(
        this, ControlEventTouchUpInside,
        [action = whileAlive(*this, &CommonController::backAction)](Control&) { action(); });
    mainiItem_->leftBarItem = backButton;

    auto title = std::make_shared<Label>(Rect::make(0, 0, 320, 30));
    title->setTextAlignment(TextAlignment::Center);
    title->setBackgroundColor(Color::clear());
    title->setTextColor(Color{1, 1, 1, 1});
    title->setFont(Font::boldSystemFont(20));
    title->setText(titleString_);
    mainiItem_->titleView = title;

    mainiItem_->rightBarItem = makeTypeButton(controllerType_);
    naviBar_->setItems({mainiItem_});
}

std::string CommonController::createImgStringByType(int controllerType) {
    const TypeButton* row = typeButton(controllerType);
    return row ? row->image : "";
}

std::shared_ptr<View> CommonController::makeTypeButton(int controllerType) {
    const TypeButton* row = typeButton(controllerType);
    // No target is added, so tapping this placeholder does not reach naviRightButtonClick()
    // either.
    if (!row) return std::make_shared<Button>(Rect::make(0, 0, 30, 30));
    auto button = std::make_shared<Button>(Rect::make(0, 0, row->width, row->height));
    button->setBackgroundImage(imageNamed(row->image));
    if (row->title) {
        button->setTitle(row->title);
        button->setTitleFont(Font::systemFont(12));
        button->setTitleColor(Color{1, 1, 1, 1});
    }
    // The tap handler looks up controllerType_ when it runs, not the type passed here, so the two
    // must agree; both callers pass the current value.
    button->addTarget(
        this, ControlEventTouchUpInside,
        [action = whileAlive(*this, &CommonController::otherBtnClickAction)](Control&) { action(); });
    return button;
}

// Runs the type's own action first and naviRightButtonClick() after it in every case. Type 3 calls
// naviRefreshClick() and then naviRightButtonClick(), type 9 only the latter, and type 1 returns
// to the root screen before it.
void CommonController::otherBtnClickAction() {
    const TypeButton* row = typeButton(controllerType_);
    if (row && row->type == kHomeType)
        GlobalNaviAction::PopViewControllerToRoot();
    else if (row && row->action)
        (this->*(row->action))();
    naviRightButtonClick();
}

void CommonController::changeType(int controllerType) {
    // Asking for the current type keeps the button as it is, including one put there by
    // setRightItems(), which leaves controllerType_ unchanged.
    if (controllerType == controllerType_) return;
    controllerType_ = controllerType;
    if (!mainiItem_ || !naviBar_) return;
    mainiItem_->rightBarItem = makeTypeButton(controllerType);
    // The item was changed after the bar received it, so the bar has to be told to show it anew.
    naviBar_->reloadTopItem();
}

// willBack() runs while the screen is still on the stack. Unlike actualBack(), this pops whatever
// showType says.
void CommonController::backAction() {
    willBack();
    GlobalNaviAction::PopViewController();
}

void CommonController::setRightItems(std::shared_ptr<View> item) {
    if (!mainiItem_ || !naviBar_) return;
    mainiItem_->rightBarItem = std::move(item);
    naviBar_->reloadTopItem();
}

void CommonController::removeBackBtn() {
    if (!mainiItem_ || !naviBar_) return;
    mainiItem_->leftBarItem = nullptr;
    naviBar_->reloadTopItem();
}

// This and the three methods below pass each appearance event on to the hosted view, after the
// base class has handled it.
void CommonController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (innerCommonView_) innerCommonView_->viewWillAppear(animated);
}

void CommonController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (innerCommonView_) innerCommonView_->viewDidAppear(animated);
}

void CommonController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (innerCommonView_) innerCommonView_->viewWillDisappear(animated);
}

void CommonController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    if (innerCommonView_) innerCommonView_->viewDidDisappear(animated);
}
