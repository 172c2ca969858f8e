#pragma once
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The hint strip above or below the near-by pager's grid: which page a pull brings ("上一页",
// "下一页", or "%@:没有了" when there is none), the gesture ("下拉翻页", "上拉翻页", or "释放翻页" once
// the pull is far enough) and an arrow that turns with it.
class ItemNearScrollTipView : public platform::View {
public:
    static constexpr const char* kClassName = "ItemNearScrollTipView";
    static constexpr double kHeight = 40;
    static constexpr double kTurnSeconds = 0.18;

    void setIsUpState();    // the strip above: the previous page
    void setIsDownState();  // the strip below: the next page
    void proccessTransNoTrigger();
    void setTriggerRresh();
    void setNoTriggerRresh();
    void setNoTriggerRreshWithAnimate(bool animated);
    void setNoPageState();
    void setNormalPageState();

    bool isUp() const { return isUp_; }
    bool beenInTrigger() const { return beenInTrigger_; }

    std::shared_ptr<platform::ImageView> imgTip;
    std::shared_ptr<platform::Label> lbName;
    std::shared_ptr<platform::Label> lbPageName;

private:
    void turnArrow(double angle, bool animated);

    bool isUp_ = false;
    std::string stringNormal_;
    bool beenInTrigger_ = false;
};
