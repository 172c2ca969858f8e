#pragma once
#include "model/EtyEvent.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
}  // namespace platform
class EventRollControlDelegate;

// A ticker of short traffic messages, one at a time on up to three lines with the icon of its tag. A
// message stays 10 s, then rolls up out of view in 1.3 s while the next rolls in from below; after the
// last the first comes again. A tap hands the event on screen to the delegate. An empty list shows
// "暂无记录", the off-line state "网络连接失败". Two panes take turns: one on screen, one waiting below.
class EventRollControl : public platform::View {
public:
    static constexpr double kStaySecond = 10;
    static constexpr double kRollDuraction = 1.3;
    static constexpr double kFontSize = 13;

    explicit EventRollControl(platform::Rect frame);
    ~EventRollControl() override;

    void setFrame(platform::Rect frame) override;  // the pane rects follow the size
    void setEventList(EtyEventList list) { eventList = std::move(list); }
    void setMydelegate(EventRollControlDelegate* delegate) { mydelegate = delegate; }  // not owned

    void beginRoll();  // shows the list from currentIndex (0 after stopRoll)
    void stopRoll();
    void pause();
    void resume();                    // rolls at once
    void resume(std::int64_t index);  // rolls at once to the event at the index
    void resumeSlow();                // rolls after half a stay
    void setOfflineState();
    void clear();  // no text, both panes out of view, no overlay
    // The index of the event on screen.
    std::int64_t getCurrentIndex() const;

    // The words shown for an event: after room for its icon, its text without its tag. A text without
    // a tag has no icon and shows whole; a null text shows as empty.
    static std::string getShowText(const EtyEvent& event);
    // "newCrossTime1" to "newCrossTime3" by the tag the text begins with; empty without one.
    static std::string getImgNameByConvertType(const EtyEvent& event);

    std::shared_ptr<platform::View> viewFirst;
    std::shared_ptr<platform::View> viewSecond;
    std::shared_ptr<platform::Label> lbFirst;
    std::shared_ptr<platform::Label> lbSecond;
    std::shared_ptr<platform::ImageView> imgVTemp;
    std::shared_ptr<platform::ImageView> imgVTemp2;
    std::shared_ptr<platform::View> noDataView;
    std::shared_ptr<platform::View> offLineView;
    platform::Rect rectCurrent;      // of the pane on screen
    platform::Rect rectNext;         // of the pane waiting below
    platform::Rect rectTop;          // where the leaving pane goes
    std::int64_t currentIndex = 0;   // of the event in the waiting pane
    std::int64_t currentindex2 = 0;  // after the event on screen, 0 after the last
    std::int64_t totalCount = 0;
    bool isOdd = false;  // viewFirst is the pane on screen
    bool isPause = false;
    bool continueGo = false;  // rolling is wanted
    EtyEventList eventList;
    EventRollControlDelegate* mydelegate = nullptr;

private:
    void buildPane(std::shared_ptr<platform::View>& pane, std::shared_ptr<platform::Label>& label,
                   std::shared_ptr<platform::ImageView>& icon, platform::Rect frame);
    void present();
    void roll();
    void stopHandle();
    void configerateIndex2();
    void scheduleRoll(double delay);
    void cancelRoll();
    void showEvent(platform::Label& label, platform::ImageView& icon, const EtyEvent& event);
    void proccessClick();
    std::uint64_t rollRun_ = 0;  // counts the stops: the end of a roll started before one is ignored

    platform::View& paneOnScreen() const { return isOdd ? *viewFirst : *viewSecond; }
    platform::View& paneWaiting() const { return isOdd ? *viewSecond : *viewFirst; }
};
