#pragma once
#include "model/EtyEvent.h"
#include "platform/services/speech/SpeechSynthesizerDelegate.h"
#include "ui/CommonView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ComTab;
class EventListPage;
class ItemEventAccidentView;
class ItemEventBroadCastView;
class ItemEventConstructionView;
class ItemEventMsgPushView;
class PageScrollView;
class ZelTogBtn;

// The events screen: the broadcasts, the sudden events, the planned works and the news side by side in a
// pager under a bottom tab strip, each page loading the first time it is shown. The sound toggle on the bar
// reads the items of the page on screen aloud, one after the other, through the app's one speech
// synthesizer; any change of page, the back button and the end of the last item stop it.
class ItemEventView : public CommonView, public platform::SpeechSynthesizerDelegate {
public:
    static constexpr const char* kClassName = "ItemEventView";
    static constexpr const char* kCannotPlayText = "本机无法播放声音";  // where speech cannot be heard

    static std::shared_ptr<ItemEventView> initView();
    ~ItemEventView() override;

    void initUIAndEvents();
    void initComponents() override;  // the speech set-up and the sound toggle
    // The page at the index becomes current: it loads if it never did, reading stops, its title shows.
    void proccessWithIndx(int index);
    void ComTabSelectedChanged(std::int64_t index) override;
    void speakAction();
    void stopSpeak();
    void backAction() override;
    // The words read for an event: its remark directly followed by its text; null reads as empty.
    static std::string createTextByEvent(const EtyEvent& event);

    // The event page of the tab title at the index, made on first use; null for an index without one.
    EventListPage* pageAt(int index);
    std::shared_ptr<ItemEventBroadCastView> getSubBroadCastV();
    std::shared_ptr<ItemEventAccidentView> getSubAccidentV();
    std::shared_ptr<ItemEventConstructionView> getSubConstructionV();
    std::shared_ptr<ItemEventMsgPushView> getSubMsgPushV();

    std::shared_ptr<platform::View> topv;     // the pages' area
    std::shared_ptr<platform::View> bottomV;  // the tab strip's area
    std::shared_ptr<ComTab> bottomTab;
    std::shared_ptr<PageScrollView> pageV;
    std::shared_ptr<ZelTogBtn> togVioce;
    std::vector<std::string> attachTitles;
    EtyEventList tempSpeakList;                        // what is being read, in list order
    std::shared_ptr<EtyEvent> tempCurrentSpeakingEty;  // the item being read

private:
    void onSpeakBegin(platform::SpeechSynthesizer&, platform::UtteranceId id) override;
    void onCompleted(platform::SpeechSynthesizer&, platform::UtteranceId id,
                     const std::optional<std::string>& error) override;
    void speak(const std::shared_ptr<EtyEvent>& item);
    bool isNewsTab(int index) const;
    // Any tab's page, made on first use; null for an index without a tab.
    std::shared_ptr<platform::View> pageViewAt(int index);
    // What the tab's page reads aloud, in list order.
    EtyEventList speakItemsAt(int index);
    template <class Page>
    std::shared_ptr<Page> pageOnFirstUse(std::shared_ptr<Page>& page);

    std::shared_ptr<ItemEventBroadCastView> subBroadCastV;
    std::shared_ptr<ItemEventAccidentView> subAccidentV;
    std::shared_ptr<ItemEventConstructionView> subConstructionV;
    std::shared_ptr<ItemEventMsgPushView> subMsgPushV;
    // The utterance of the item being read: the synthesizer's news of any other is not about this reading.
    std::optional<platform::UtteranceId> speakingUtterance_;
};
