#pragma once
#include "platform/ui/controller/AlertViewDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A system alert whose buttons report through blocks. The alert it shows keeps the helper alive until
// the alert has gone. otherBlock always receives the index into otherBtnsTitle, wherever the cancel
// button stands.
class ZelAlertHelper : public platform::AlertViewDelegate,
                       public std::enable_shared_from_this<ZelAlertHelper> {
public:
    // The confirm title, when given, is the one other button.
    static std::shared_ptr<ZelAlertHelper> createNewWithTitle(std::string title, std::string msg,
                                                              std::optional<std::string> cancelTitle,
                                                              std::optional<std::string> confirmTitle);
    // Cancel "取消" and confirm "确认".
    static std::shared_ptr<ZelAlertHelper> createNewWithTitle(std::string title, std::string msg);
    static std::shared_ptr<ZelAlertHelper> createNewWithMsg(std::string msg);  // no title

    // With fewer than two other buttons the cancel button comes first, else last.
    void show();
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

    const std::string& title() const { return title_; }  // empty for none
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& msg() const { return msg_; }
    void setMsg(std::string msg) { msg_ = std::move(msg); }
    const std::optional<std::string>& cancelTitle() const { return cancelTitle_; }
    void setCancelTitle(std::optional<std::string> title) { cancelTitle_ = std::move(title); }
    const std::vector<std::string>& otherBtnsTitle() const { return otherBtnsTitle_; }
    void setOtherBtnsTitle(std::vector<std::string> titles) { otherBtnsTitle_ = std::move(titles); }
    const std::function<void()>& cancelBlock() const { return cancelBlock_; }
    void setCancelBlock(std::function<void()> block) { cancelBlock_ = std::move(block); }
    const std::function<void(int)>& otherBlock() const { return otherBlock_; }
    void setOtherBlock(std::function<void(int)> block) { otherBlock_ = std::move(block); }

private:
    ZelAlertHelper() = default;

    std::string title_;
    std::string msg_;
    std::optional<std::string> cancelTitle_;
    std::vector<std::string> otherBtnsTitle_;
    std::function<void()> cancelBlock_;
    std::function<void(int)> otherBlock_;
};
