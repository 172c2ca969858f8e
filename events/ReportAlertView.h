#pragma once
#include "events/ReportFormView.h"
#include "platform/services/Location.h"
#include "platform/ui/controls/TextFieldDelegate.h"
#include "ui/SendingGuard.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class Label;
class TextField;
class TextView;
}  // namespace platform
class ReportFixRequest;
class SubViewHitView;

// "一键报障": the report of a broken roadside device. The device code is required, the fault type is
// chosen from four, name and phone are optional, the place is typed, dictated or located, and at least
// one photo goes along. The form posts on a client of its own and shows the server's answer.
class ReportAlertView : public ReportFormView, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ReportAlertView";
    static constexpr const char* kUploadPath = "QTLNKAPIServer/index.php?/userupload/uploadDeviceError";
    static constexpr float kPlaceEditingTop = -20;
    static constexpr float kNameEditingTop = -60;
    static constexpr float kPhoneEditingTop = -100;

    using ReportFormView::ReportFormView;
    static std::shared_ptr<ReportAlertView> initView();

    // The fault types in the chooser's order, each with the code it sends.
    struct FaultType {
        const char* text;
        const char* code;
    };
    static const FaultType kFaultTypes[4];

    void item1SelectAction();
    void refrehItem1();
    std::string getReportType() const;
    void sendAction();
    void callAction() {}
    void changeTop(float top) override;
    // What the toast says for an answer of the upload.
    static std::string answerText(const platform::Json& answer);

    std::shared_ptr<platform::TextField> lbItem0;  // device code
    std::shared_ptr<SubViewHitView> item0Container;
    std::shared_ptr<platform::View> item1Container;  // the whole row opens the chooser
    std::shared_ptr<platform::Label> lbItem1;        // the chosen fault type
    std::shared_ptr<platform::TextField> item2TF;    // name
    std::shared_ptr<platform::TextField> item3TF;    // phone
    std::shared_ptr<SubViewHitView> item2TFBHContainer;
    std::shared_ptr<SubViewHitView> item3TFBHContainer;
    std::shared_ptr<SubViewHitView> item4Container;
    std::shared_ptr<SubViewHitView> itemImageContainerV;
    std::shared_ptr<platform::TextView> tv;       // place
    std::shared_ptr<platform::Label> lbTip;       // hint of tv
    std::shared_ptr<platform::Label> lbTipVoice;  // voice tip
    std::shared_ptr<platform::View> backTapView;
    std::shared_ptr<platform::View> backTapView2;
    std::shared_ptr<platform::Button> btnSend;
    std::shared_ptr<platform::Button> btnCall;
    std::string currentChoosenItem;
    bool markShowAnimate = false;
    std::optional<platform::Location> currentLocation;  // in the map's coordinate system

protected:
    platform::TextView& placeTextView() const override { return *tv; }
    platform::Label& placeHintLabel() const override { return *lbTip; }
    platform::Label& voiceTipLabel() const override { return *lbTipVoice; }
    void locateButtonFixed(const platform::UserLocation& location) override;

private:
    void initUIAndEvents();
    static void proccessBorder(platform::View& view);
    void postReport(SendingGuard::End done);

    void textViewDidBeginEditing(platform::TextView&) override;
    void textViewDidEndEditing(platform::TextView&) override;
    bool textFieldShouldBeginEditing(platform::TextField&) override;
    void textFieldDidBeginEditing(platform::TextField&) override;
    void textFieldDidEndEditing(platform::TextField&) override;
    bool textFieldShouldReturn(platform::TextField&) override;

    std::unique_ptr<ReportFixRequest> sendFix_;  // a fix taken at send time when the locate button gave none
    SendingGuard sending_;
};
