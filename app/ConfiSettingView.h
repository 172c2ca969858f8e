#pragma once
#include "platform/ui/controller/AlertViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A settings panel: the user row, then two groups of four rows that open the function description,
// clear the cache, look for a new version, and open the announcements, feedback, help, about and terms.
class ConfiSettingView : public platform::View, public platform::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "ConfiSettingView";
    static constexpr double kRowHeight = 40;

    static std::shared_ptr<ConfiSettingView> initView();

    void initEvents();
    platform::View* getBackView() const { return backTapV.get(); }
    // A 1-point line in RGB(210, 210, 210) along the bottom of the row.
    static void proccessBottomLineWithV(platform::View& row);
    // A download question (tag 0): any button but cancel opens tempDownLoadLink.
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

    const std::string& tempDownLoadLink() const { return tempDownLoadLink_; }
    void setTempDownLoadLink(std::string link) { tempDownLoadLink_ = std::move(link); }

    std::shared_ptr<platform::ImageView> iconImgV;
    std::shared_ptr<platform::Label> loginLb;
    std::shared_ptr<platform::View> backTapV;
    std::shared_ptr<platform::View> midV;
    std::shared_ptr<platform::View> v1, v2, v3, v4;
    std::shared_ptr<platform::View> sv1, sv2, sv3, sv4;

private:
    std::string tempDownLoadLink_;
};
