#pragma once
#include "platform/ui/controls/TextFieldDelegate.h"
#include "platform/ui/controls/TextViewDelegate.h"
#include "ui/CommonView.h"
#include "ui/SendingGuard.h"

#include <memory>

namespace platform {
class Button;
class Label;
class TextField;
class TextView;
}  // namespace platform
class SubViewHitView;

// The feedback form ("意见反馈"): an optional e-mail address and the suggestion, sent to the server.
// A successful submission leaves the screen; after a failure the typed text stays.
class ItemFeedBackView : public CommonView,
                         private platform::TextViewDelegate,
                         private platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ItemFeedBackView";
    static constexpr double kMoveDuration = 0.3;   // the form's move while the suggestion is edited
    static constexpr float kShortScreenLift = 20;  // how far it moves up on a 480-point screen

    static std::shared_ptr<ItemFeedBackView> initView();
    void sendAction();
    // The hint shows exactly while the suggestion is empty.
    void checkTextState();
    // Animates the screen's top to `top`, which makes room for the on-screen keyboard; without one up
    // the screen stays at 0.
    void changeTop(float top);
    static void proccessBorder(platform::View& box);

    std::shared_ptr<platform::TextView> tv;
    std::shared_ptr<SubViewHitView> tvContainerV;
    std::shared_ptr<platform::TextField> tf;
    std::shared_ptr<SubViewHitView> tfEmailContainerV;
    std::shared_ptr<platform::Label> lbTip;
    std::shared_ptr<platform::Button> btnSubmit;
    std::shared_ptr<platform::View> backTapView;

private:
    void initUIAndEvents();

    void textViewDidBeginEditing(platform::TextView&) override;
    void textViewDidEndEditing(platform::TextView&) override;
    bool textViewShouldChangeTextInRange(platform::TextView&, platform::TextRange,
                                         const std::string& replacement) override;
    void textViewDidChange(platform::TextView&) override;
    bool textFieldShouldReturn(platform::TextField&) override;

    SendingGuard sending_;
};
