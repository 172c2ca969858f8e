#pragma once
#include "platform/ui/controls/StyledTextView.h"
#include "ui/CommonView.h"
#include "ui/SendingGuard.h"

#include <memory>
#include <string>

namespace platform {
class Button;
}
class ZelTextField;

// "违法查询": the last five characters of a locally registered plate, behind the city's prefix, and
// tips whose customer-service number dials when touched. A full plate opens the result page.
class ItemCarKnowView : public CommonView, public platform::StyledTextViewDelegate {
public:
    static constexpr const char* kClassName = "ItemCarKnowView";
    static constexpr int kTypedLength = 5;

    static std::shared_ptr<ItemCarKnowView> initView();

    void queryAction();
    void styledTextViewReceivedTouchOnLink(platform::StyledTextView&, const std::string& target) override;
    void awakeFromNib() override;

    std::weak_ptr<ZelTextField> carNumberTF;
    std::weak_ptr<platform::Button> queryBtn;
    std::shared_ptr<platform::StyledTextView> tipsView;

private:
    void buildTipsView();
    void addTipsPanel(platform::Rect sides, platform::Rect tips);

    SendingGuard sending_;
};
