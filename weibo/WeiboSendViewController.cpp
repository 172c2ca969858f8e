/*
 * Composes a post and sends it through a client that the controller owns. The layout is built in
 * code and registered under the class name; loadView fetches its parts by outlet name and wires
 * the buttons. viewDidLoad then shows the login or the editor, and gotoOfficialWeiboView moves
 * from the first to the second. Whatever changes the text must end in calculateTextLength, which
 * drives both the counter and the send button. A send closes the guard and starts the spinner, and
 * success and failure each undo both.
 */
#include "weibo/WeiboSendViewController.h"

#include "model/GlobalFunction.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/weibo/WeiboApiClient.h"
#include "platform/ui/controller/ActionSheet.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/view/Screen.h"
#include "ui/ButtonCategory.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "weibo/AuthorizeView.h"
#include "weibo/OfficialWeiboConfig.h"
#include "weibo/WeiboAlert.h"
#include "weibo/WeiboAtUsersViewController.h"
#include "weibo/WeiboClients.h"
#include "weibo/WeiboSheetBar.h"

#include <cmath>

using namespace platform;

namespace {

const ScreenRegistration kWeiboSendViewControllerScreen{
    WeiboSendViewController::kClassName, [] {
        GlobalNaviAction::presentModalViewController(WeiboSendViewController::initWithAppKey(
            OfficialWeiboConfig::kAppKey, OfficialWeiboConfig::kAppSecret));
    }};

std::shared_ptr<Button> toolButton(const char* image, double x) {
    auto button = std::make_shared<Button>(Rect::make(x, 156, 32, 32));
    button->setImage(imageNamed(image));
    return button;
}

// Makes both headers but adds neither to the root: showLogin and showComposer each put in their
// own. The content area below is fixed in place under the header and takes the remaining height,
// so login view and editor can share it.
void buildHeads(NibObjects& objects, View& root) {
    WeiboSheetBar send("发微博", "关闭", "发送");
    WeiboSheetBar authorize("微博登录", "");
    objects.setOutlet("headViewSend", send.view);
    objects.setOutlet("closeButton", send.leftButton);
    objects.setOutlet("sendButton", send.rightButton);
    objects.setOutlet("headViewAuthorize", authorize.view);
    objects.setOutlet("backButton", authorize.leftButton);
    auto area = std::make_shared<View>(
        Rect::make(0, WeiboSheetBar::kHeight, 320, root.bounds().height() - WeiboSheetBar::kHeight));
    area->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    root.addSubview(area);
    objects.setOutlet("sendContentView", area);
}

void buildEditor(NibObjects& objects, View& area) {
    auto text = std::make_shared<TextView>(Rect::make(10, 10, 220, 136));
    text->setFont(Font::systemFont(16));
    text->setBackgroundColor(Color{1, 1, 1, 1});
    text->layer().setBorderColor(GlobalFunction::getColorFromR(210, 210, 210));
    text->layer().setBorderWidth(1);
    text->layer().setCornerRadius(4);
    auto photo = std::make_shared<ImageView>(Rect::make(240, 16, 70, 70));
    photo->setContentMode(ContentMode::ScaleAspectFit);
    photo->setHidden(true);
    // Sits over the photo's top right corner: the photo spans x 240 to 310 and y 16 to 86, this
    // button x 296 to 318 and y 6 to 28. Both stay hidden until saveImage has a picture to show.
    auto clearPhoto = std::make_shared<Button>(Rect::make(296, 6, 22, 22));
    clearPhoto->setImage(imageNamed("weiboImageClear"));
    clearPhoto->setHidden(true);
    auto count = std::make_shared<Label>(Rect::make(230, 160, 80, 24));
    count->setTextAlignment(TextAlignment::Right);
    count->setFont(Font::boldSystemFont(16));
    // The names must match those loadView asks for. The clear button comes after the photo so that
    // it lies on top where the two overlap.
    const std::pair<const char*, std::shared_ptr<View>> parts[] = {
        {"contentTextView", text},
        {"contentImageView", photo},
        {"clearImageButton", clearPhoto},
        {"wordCountLabel", count},
        {"cameraButton", toolButton("weiboToolCamera", 10)},
        {"atButton", toolButton("weiboToolAt", 52)},
        {"clearTextButton", toolButton("weiboToolClear", 94)},
    };
    for (const auto& [name, part] : parts) {
        area.addSubview(part);
        objects.setOutlet(name, part);
    }
}

void buildWeiboSendView(NibObjects& objects) {
    auto root = std::make_shared<View>(Screen::mainBounds());
    root->setBackgroundColor(Color::fromRGBA255(246, 246, 246));
    // The heads come first, because buildHeads creates the sendContentView outlet that buildEditor
    // fills.
    buildHeads(objects, *root);
    buildEditor(objects, *objects.outlet("sendContentView"));
    objects.addTopLevelObject(root);
}

// Registered under the same name that loadView looks up; with another one loadView would fall back
// to the base class.
const NibRegistration kWeiboSendViewControllerLayout{WeiboSendViewController::kClassName, buildWeiboSendView};

// A button that reaches the controller only while it lives.
void wire(const std::shared_ptr<Button>& button, const std::weak_ptr<WeiboSendViewController>& weak,
          void (WeiboSendViewController::*action)()) {
    if (!button) return;
    setClickAction(*button, [weak, action] {
        // The locked pointer holds the controller for the whole action, even when that action
        // dismisses it.
        if (auto self = weak.lock()) ((*self).*action)();
    });
}

// The counted share of one UTF-16 unit: whole when the unit on its own is a character of three UTF-8
// bytes; half otherwise, a lone half of a surrogate pair included.
float unitWeight(char16_t unit) {
    const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
    // From 0x800 on, UTF-8 needs three bytes. So U+4E2D weighs 1 and the letter a 0.5, while an
    // emoji outside the basic plane is two surrogates of 0.5 each, 1 together.
    return unit >= 0x800 && !surrogate ? 1.0f : 0.5f;
}

}  // namespace

std::shared_ptr<WeiboSendViewController> WeiboSendViewController::initWithAppKey(const std::string& key,
                                                                                 const std::string& secret) {
    std::shared_ptr<WeiboSendViewController> controller(new WeiboSendViewController());
    controller->appKey = key;
    controller->appSecret = secret;
    // The client gets a raw pointer to its owner, and as a member it is destroyed along with the
    // controller.
    controller->engine_ = newWeiboClient(key, secret, controller.get());
    return controller;
}

WeiboSendViewController::~WeiboSendViewController() {
    // A login view held elsewhere for longer would otherwise call back into a destroyed
    // controller.
    if (authorizeView) authorizeView->delegate1 = nullptr;
}

void WeiboSendViewController::loadView() {
    const auto objects = NibRegistry::shared().loadNibNamed(kClassName);
    if (!objects) return ViewController::loadView();
    setView(objects->firstObject());
    contentTextView = objects->outlet<TextView>("contentTextView");
    contentImageView = objects->outlet<ImageView>("contentImageView");
    closeButton = objects->outlet<Button>("closeButton");
    sendButton = objects->outlet<Button>("sendButton");
    clearImageButton = objects->outlet<Button>("clearImageButton");
    wordCountLabel = objects->outlet<Label>("wordCountLabel");
    headViewAuthorize = objects->outlet("headViewAuthorize");
    headViewSend = objects->outlet("headViewSend");
    sendContentView = objects->outlet("sendContentView");
    const auto weak = weakOf(*this);
    // Pairs each outlet name with its action, so a new button needs an entry here as well as in
    // the layout. Four of these buttons have no member of their own, since only their taps matter.
    const std::pair<const char*, void (WeiboSendViewController::*)()> actions[] = {
        {"closeButton", &WeiboSendViewController::onCloseButtonTouched},
        {"sendButton", &WeiboSendViewController::onSendButtonTouched},
        {"backButton", &WeiboSendViewController::backButtonPressed},
        {"cameraButton", &WeiboSendViewController::openCameraView},
        {"atButton", &WeiboSendViewController::atUserButtonPressed},
        {"clearTextButton", &WeiboSendViewController::onClearTextButtonTouched},
        {"clearImageButton", &WeiboSendViewController::onClearImageButtonTouched},
    };
    for (const auto& [name, action] : actions) wire(objects->outlet<Button>(name), weak, action);
}

void WeiboSendViewController::viewDidLoad() {
    indicatorView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    indicatorView->setCenter({160, 116});
    view()->addSubview(indicatorView);
    contentTextView->setDelegate(this);
    // With no text yet this sets the counter to 140 and disables the send button.
    calculateTextLength();
    if (engine_->isLoggedIn() && !engine_->isAuthorizeExpired()) return showComposer();
    showLogin();
}

void WeiboSendViewController::showLogin() {
    authorizeView = AuthorizeView::initView();
    if (!authorizeView) return;
    setFullAdjust(*authorizeView);
    // The login view becomes a child of the content area, hence its bounds and not its frame.
    // Added last, it covers the editor, which shows again once the login view is removed.
    authorizeView->setFrame(sendContentView->bounds());
    authorizeView->delegate1 = this;
    view()->addSubview(headViewAuthorize);
    sendContentView->addSubview(authorizeView);
    // Posted so that the login starts after the current call has returned. The weak reference lets
    // it lapse if the login view is gone by then.
    RunLoop::main().post([weak = std::weak_ptr(authorizeView)] {
        if (auto login = weak.lock()) login->logInWithSuperView(login.get());
    });
}

void WeiboSendViewController::showComposer() {
    view()->addSubview(headViewSend);
    contentTextView->becomeFirstResponder();
}

void WeiboSendViewController::gotoOfficialWeiboView() {
    if (!authorizeView) return;
    // The view is only detached here; authorizeView keeps it alive, which matters when the call
    // comes from that view itself.
    authorizeView->removeFromSuperview();
    headViewAuthorize->removeFromSuperview();
    showComposer();
}

void WeiboSendViewController::setsharedText(const std::string& text) {
    contentTextView->setText(text);
    // Counted explicitly, without relying on the text view to report a change made in code.
    calculateTextLength();
}

void WeiboSendViewController::saveImage(std::shared_ptr<Image> image) {
    // A null image leaves an earlier photo as it is.
    if (!image) return;
    // Camera photos have already been reduced in the background; one given through setSharedImage
    // is reduced here, on the calling thread.
    contentImageView->setImage(GlobalFunction::LitmitImgSize(kPhotoLimit, *image));
    contentImageView->layer().setBorderWidth(1);
    contentImageView->layer().setBorderColor(GlobalFunction::getColorFromR(210, 210, 210));
    contentImageView->setHidden(false);
    clearImageButton->setHidden(false);
}

void WeiboSendViewController::onCloseButtonTouched() {
    auto sheet = std::make_shared<ActionSheet>("微博可能尚未发布，是否退出？", "取消", "退出",
                                               std::vector<std::string>{});
    // Index 0 is taken as the button that leaves; any other answer keeps the draft open. The weak
    // reference avoids holding the controller for as long as the sheet exists.
    sheet->onClicked = [weak = std::weak_ptr(shared_from_this())](ActionSheet&, int index) {
        if (auto self = weak.lock(); self && index == 0) self->dismissViewController(true);
    };
    sheet->showInView(view().get());
}

// Leaves at once, without the question that onCloseButtonTouched asks.
void WeiboSendViewController::backButtonPressed() {
    dismissViewController(true);
}

// While a post is on its way a further tap sends nothing.
void WeiboSendViewController::onSendButtonTouched() {
    if (sending_.isSending()) return;
    // Only empty text is caught here. Text of nothing but blanks, or over the limit, is held back
    // by the disabled send button, so the count has to be up to date before a tap.
    if (contentTextView->text().empty()) return WeiboAlert::show("请输入微博内容");
    // The returned End is kept until the answer comes, when success or failure calls it to allow
    // the next post.
    endSending_ = sending_.begin();
    // Must come before the send: a missing or expired login is reported as a failed post only
    // while the spinner turns, and that notice could arrive from within the call.
    indicatorView->startAnimating();
    auto image = contentImageView->image();
    // The image view returns a const image while the client takes a mutable one, hence the cast.
    // Without a photo a null pointer is passed.
    engine_->sendWeiBoWithText(contentTextView->text(),
                               image ? std::const_pointer_cast<Image>(image) : std::shared_ptr<Image>());
}

void WeiboSendViewController::onClearTextButtonTouched() {
    contentTextView->setText("");
    calculateTextLength();
}

void WeiboSendViewController::onClearImageButtonTouched() {
    contentImageView->setHidden(true);
    clearImageButton->setHidden(true);
    // Hiding is not enough: onSendButtonTouched sends whatever image the view still holds.
    contentImageView->setImage(nullptr);
}

void WeiboSendViewController::openCameraView() {
    auto picker = ImagePicker::create();
    picker->setSourceType(ImagePickerSourceType::Camera);
    picker->onFinishPicking = [weak = std::weak_ptr(shared_from_this())](ImagePicker&,
                                                                         const ImagePickerInfo& info) {
        // A shared box for the picture: the background step replaces its content and the main step
        // reads it afterwards, so the two never touch it at once.
        auto taken = std::make_shared<std::shared_ptr<Image>>(info.originalImage);
        dispatchBackgroundThenMain(
            [taken] {
                // Reducing the picture here keeps that work off the main thread. A missing
                // original stays null, and saveImage then ignores it.
                if (*taken) *taken = GlobalFunction::LitmitImgSize(kPhotoLimit, **taken);
            },
            [weak, taken] {
                // The photo is dropped if the controller was closed meanwhile.
                if (auto self = std::static_pointer_cast<WeiboSendViewController>(weak.lock()))
                    self->saveImage(*taken);
            });
    };
    picker->present();
}

void WeiboSendViewController::atUserButtonPressed() {
    auto picker = WeiboAtUsersViewController::initWithAppKey(OfficialWeiboConfig::kAppKey,
                                                             OfficialWeiboConfig::kAppSecret);
    picker->delegate = std::static_pointer_cast<WeiboSendViewController>(shared_from_this());
    presentViewController(picker, true);
}

void WeiboSendViewController::getSearchString(const std::string& name) {
    // Appends at the end, wherever the cursor is: "hi" and the name "Ann" give "hi@Ann ". The
    // closing blank separates the name from what follows and is not counted while it stands last.
    contentTextView->setText(contentTextView->text() + "@" + name + " ");
    calculateTextLength();
}

int WeiboSendViewController::textLength(const std::string& text) {
    const std::string trimmed = trimWhitespaceAndNewlines(text);
    float sum = 0;
    // Two Chinese characters and "ab" make 1 + 1 + 0.5 + 0.5 = 3; "abc" makes 1.5 and is rounded
    // up to 2. Halves are exact in a float, so no rounding error builds up to push a whole sum to
    // the next number.
    for (const char16_t unit : toUtf16(trimmed)) sum += unitWeight(unit);
    return int(std::ceil(sum));
}

void WeiboSendViewController::calculateTextLength() {
    const int n = textLength(contentTextView->text());
    const int remaining = kMaxLength - n;
    wordCountLabel->setText(std::to_string(remaining));
    // A count of 140 leaves 0 and may be sent; 141 leaves -1, turns the counter red and disables
    // the button. A count of 0 disables it too, but the counter stays grey.
    const bool sendable = remaining >= 0 && n >= 1;
    wordCountLabel->setTextColor(remaining < 0 ? Color{1, 0, 0, 1} : Color::white(0.33, 1));
    sendButton->setEnabled(sendable);
    sendButton->setTitleColor(sendable ? Color{1, 1, 1, 1} : Color::white(0.6, 1));
}

// Success closes the screen, whereas sendFailed leaves text and photo in place for another try.
void WeiboSendViewController::engineRequestDidSucceed(WeiboApiClient&, const WeiboApiRequest&, const Json&) {
    indicatorView->stopAnimating();
    endSending_();
    WeiboAlert::show("发布成功！");
    dismissViewController(true);
}

void WeiboSendViewController::sendFailed(const std::string& error) {
    indicatorView->stopAnimating();
    endSending_();
    logMessage("weibo post failed: " + error, LogLevel::Warning);
    WeiboAlert::show("发送失败！请检查后重试。");
}

void WeiboSendViewController::engineRequestDidFail(WeiboApiClient&, const WeiboApiRequest&,
                                                   const std::string& error) {
    sendFailed(error);
}

// A login that went away while composing: the post is refused before it leaves, and says so.
void WeiboSendViewController::engineNotAuthorized(WeiboApiClient&) {
    // The spinner stands for a post under way. Without one, a login notice raises no alert about a
    // failed post.
    if (indicatorView->isAnimating()) sendFailed("no login");
}

void WeiboSendViewController::engineAuthorizeExpired(WeiboApiClient&) {
    if (indicatorView->isAnimating()) sendFailed("login expired");
}
