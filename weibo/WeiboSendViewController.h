/*
 * Declares a composer that acts as its own delegate for text changes, login, name search and the
 * client's answers. initWithAppKey makes the client, loadView fills the controls and viewDidLoad
 * chooses what to show, in that order. Text and photo can be handed in only once the view is
 * loaded, because the setters write straight into the controls. The draft lives in those controls,
 * and sending reads it back from them.
 */
#pragma once
#include "platform/services/weibo/WeiboApiClientDelegate.h"
#include "platform/ui/controller/ViewController.h"
#include "platform/ui/controls/TextViewDelegate.h"
#include "ui/SendingGuard.h"
#include "weibo/GotoOfficialWeiboView.h"
#include "weibo/getSearchStringDelegate.h"

#include <memory>
#include <string>

namespace platform {
class ActivityIndicatorView;
class Button;
class Image;
class ImageView;
class Label;
class TextView;
class View;
class WeiboApiClient;
}  // namespace platform
class AuthorizeView;

// Writes a Weibo post of at most 140 counted characters with an optional photo; without a valid login
// it first shows the login view inside itself. Shown modally; it dismisses itself.
class WeiboSendViewController : public platform::ViewController,
                                public platform::WeiboApiClientDelegate,
                                public platform::TextViewDelegate,
                                public GotoOfficialWeiboView,
                                public getSearchStringDelegate {
public:
    static constexpr const char* kClassName = "WeiboSendViewController";
    // Measured by textLength, not in bytes: 140 Chinese characters or 280 ASCII letters fill it.
    static constexpr int kMaxLength = 140;
    // The size limit passed to LitmitImgSize for camera and shared photos alike.
    static constexpr int kPhotoLimit = 400;

    static std::shared_ptr<WeiboSendViewController> initWithAppKey(const std::string& appKey,
                                                                   const std::string& appSecret);
    ~WeiboSendViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    void gotoOfficialWeiboView() override;
    // Takes the same path as a camera photo, so a null image changes nothing.
    void setSharedImage(std::shared_ptr<platform::Image> image) { saveImage(std::move(image)); }
    void setsharedText(const std::string& text);
    void saveImage(std::shared_ptr<platform::Image> image);

    void onCloseButtonTouched();
    void onSendButtonTouched();
    void onClearTextButtonTouched();
    void onClearImageButtonTouched();
    void openCameraView();
    void backButtonPressed();
    void atUserButtonPressed();

    void getSearchString(const std::string& name) override;
    // Characters of three UTF-8 bytes count 1, others half, rounded up; blanks at the ends are not counted.
    static int textLength(const std::string& text);
    // Must follow every change of the text made in code; typing gets here through
    // textViewDidChange.
    void calculateTextLength();

    void textViewDidChange(platform::TextView&) override { calculateTextLength(); }
    void engineRequestDidSucceed(platform::WeiboApiClient&, const platform::WeiboApiRequest&,
                                 const platform::Json&) override;
    void engineRequestDidFail(platform::WeiboApiClient&, const platform::WeiboApiRequest&,
                              const std::string& error) override;
    void engineNotAuthorized(platform::WeiboApiClient&) override;
    void engineAuthorizeExpired(platform::WeiboApiClient&) override;

    std::string appKey;
    std::string appSecret;
    // Made in viewDidLoad. Whether it is animating also decides if a login notice counts as a
    // failed post.
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView;
    // From here to sendContentView the members are filled by loadView and null before it.
    std::shared_ptr<platform::TextView> contentTextView;
    std::shared_ptr<platform::ImageView> contentImageView;
    std::shared_ptr<platform::Button> closeButton;
    std::shared_ptr<platform::Button> sendButton;
    std::shared_ptr<platform::Button> clearImageButton;
    std::shared_ptr<platform::Label> wordCountLabel;
    // Neither header is on screen until showLogin or showComposer adds it.
    std::shared_ptr<platform::View> headViewAuthorize;
    std::shared_ptr<platform::View> headViewSend;
    std::shared_ptr<platform::View> sendContentView;
    // Set only when showLogin runs; it stays set after a login, and the destructor clears its
    // delegate1.
    std::shared_ptr<AuthorizeView> authorizeView;
    // Valid from the start, since initWithAppKey sets the client before it returns the controller.
    platform::WeiboApiClient& engine() const { return *engine_; }

protected:
    // Not public, so that outside callers go through initWithAppKey: shared_from_this and the weak
    // references need a shared owner.
    WeiboSendViewController() = default;

private:
    void showLogin();
    void showComposer();
    // The common end of a failed request and of a login refused during a send.
    void sendFailed(const std::string& error);

    std::unique_ptr<platform::WeiboApiClient> engine_;
    SendingGuard sending_;
    SendingGuard::End endSending_;  // of the post being sent
};
