#pragma once
#include "events/ReportFormView.h"
#include "model/LocationClient.h"
#include "platform/core/RunLoop.h"
#include "ui/SendingGuard.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class Label;
class TextView;
}  // namespace platform
class EtyReportNew;
class HomeReportItemView;

// "路况报料": the traffic report form. The user picks one of eight report types, describes what he sees,
// attaches one to three photos and sends; the report goes with a fresh fix of the device and the place
// name looked up for that very fix.
class ItemReportNewView : public ReportFormView {
public:
    static constexpr const char* kClassName = "ItemReportNewView";
    static constexpr int kItemCount = 8;
    static constexpr float kEditingTop = -110;
    static constexpr const char* kSentText = "提交成功,感谢您的参与";

    using ReportFormView::ReportFormView;
    static std::shared_ptr<ItemReportNewView> initView();

    void chooseItem(HomeReportItemView& item);
    std::string getReportType() const;
    void sendActino();
    bool isWaitingForFix() const { return waitingForFix_; }

    std::shared_ptr<platform::View> topV;
    std::shared_ptr<platform::View> midV;
    std::shared_ptr<platform::View> bottomV;
    std::array<std::shared_ptr<platform::View>, kItemCount> itemContainers;  // item1Container ...
    std::array<std::shared_ptr<HomeReportItemView>, kItemCount> items;       // item1 ...
    std::shared_ptr<HomeReportItemView> currentChoosenItem;
    std::shared_ptr<platform::View> backTapView;
    std::shared_ptr<platform::Button> btnSend;
    std::shared_ptr<platform::TextView> tf;
    std::shared_ptr<platform::Label> lbTipTf;  // hint of tf
    std::shared_ptr<platform::Label> lbTip;    // voice tip

protected:
    platform::TextView& placeTextView() const override { return *tf; }
    platform::Label& placeHintLabel() const override { return *lbTipTf; }
    platform::Label& voiceTipLabel() const override { return *lbTip; }

private:
    void initUIAndEvents();
    void textViewDidBeginEditing(platform::TextView&) override;
    void textViewDidEndEditing(platform::TextView&) override;

    void fixArrived();
    void fixFailed();
    void stopWaitingForFix();
    void uploadReport(const std::shared_ptr<EtyReportNew>& report);
    void clearAfterSending();

    SendingGuard sending_;
    SendingGuard::End endSending_;  // of the report being sent
    bool waitingForFix_ = false;
    platform::TimerId giveUpTimer_ = 0;
    LocationClient locating_;
};
