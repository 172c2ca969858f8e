#pragma once
#include "events/EventRollControlDelegate.h"
#include "platform/core/Json.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <vector>

namespace platform {
class Button;
class Label;
}  // namespace platform
class EtyEvent;
class EventRollControl;

// A home panel: four feature tiles, the counts of sudden events and user reports, and the newest
// memos rolling in the ticker; a tap on the ticker opens the full text of the memo on screen.
class ItemTempView : public platform::View, public EventRollControlDelegate {
public:
    static constexpr const char* kClassName = "ItemTempView";

    static std::shared_ptr<ItemTempView> initView();

    void initEvents();
    void getData();
    void getEventCount();
    void UpdateRollInfo();
    // The count records of the server: "MESSAGETYPE" and "NUM" each.
    void setEventCountWithList(const platform::Json& list);
    void eventRollControlSelectedEvent(const EtyEvent& event) override;

    const std::vector<std::shared_ptr<EtyEvent>>& rollingInfoList() const { return rollingInfoList_; }
    void setRollingInfoList(std::vector<std::shared_ptr<EtyEvent>> list);

    std::shared_ptr<platform::View> helperLineView;
    std::shared_ptr<platform::View> simPicView;
    std::shared_ptr<platform::View> cctvView;
    std::shared_ptr<platform::View> vmsView;
    std::shared_ptr<platform::View> mapInfoView;
    std::shared_ptr<platform::Button> btnSetting;
    std::shared_ptr<platform::View> eventStatusContainerV;
    std::shared_ptr<platform::Label> num1Lb;
    std::shared_ptr<platform::Label> num3Lb;
    std::shared_ptr<platform::View> eventContainerView;
    std::shared_ptr<EventRollControl> rollControlView;  // the ticker, filling eventContainerView

private:
    std::vector<std::shared_ptr<EtyEvent>> rollingInfoList_;
};
