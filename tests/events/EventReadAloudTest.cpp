/*
 * Checks how the events screen reads its items aloud, from the toggle through the speech
 * synthesizer and back. openWithBroadcasts serves fixed items, opens the screen and puts a
 * SpeechTap in the synthesizer's delegate slot, so that each message is counted and then passed to
 * the screen. The helpers watch those counts and the toggle's state to know when an item sounds
 * and when the reading is over. The synthesizer is shared between tests, so TearDown stops it and
 * takes the tap out.
 */
#include "events/ItemEventBroadCastView.h"
#include "platform/services/speech/AudioOutput.h"
#include "platform/services/speech/SpeechSynthesizer.h"
#include "tests/events/EventScreenTest.h"
#include "ui/ZelHudView.h"
#include "ui/ZelTogBtn.h"

using platform::Json;
using platform::SpeechSynthesizer;
using platform::SpeechSynthesizerDelegate;
using platform::UtteranceId;

namespace {

// Stands between the synthesizer and the screen, noting which utterances began, and hands every
// message on, so a test can bring the screen a message of an utterance that is over.
class SpeechTap : public SpeechSynthesizerDelegate {
public:
    // Keeps a plain reference, so the screen has to outlive every message that comes through here.
    explicit SpeechTap(SpeechSynthesizerDelegate& screen) : screen_(screen) {}
    void onSpeakBegin(SpeechSynthesizer& s, UtteranceId id) override {
        began.push_back(id);
        // The screen hears of the beginning before onBegan runs, so the callback sees the state
        // the screen has after handling it.
        screen_.onSpeakBegin(s, id);
        if (onBegan) onBegan();
    }
    void onCompleted(SpeechSynthesizer& s, UtteranceId id, const std::optional<std::string>& error) override {
        // Counted before the screen is told, because the screen may begin the next item from
        // within its own handler. An utterance that ends with an error counts too, which keeps
        // began.size() > completed meaning "one is sounding".
        ++completed;
        screen_.onCompleted(s, id, error);
    }
    std::vector<UtteranceId> began;
    size_t completed = 0;
    std::function<void()> onBegan;

private:
    SpeechSynthesizerDelegate& screen_;
};

Json broadcast(const char* text, Json remark) {
    return Json::object(
        {{"messagebody", text}, {"remark", std::move(remark)}, {"occtime", "2014-12-12 08:00:00"}});
}

class EventReadAloudTest : public eventstest::EventScreenTest {
protected:
    // The tap dies with the fixture while the synthesizer lives on, so the delegate is cleared
    // here, unless something else has taken the slot since.
    void TearDown() override {
        SpeechSynthesizer::shared().stopSpeaking();
        if (SpeechSynthesizer::shared().delegate() == tap_.get())
            SpeechSynthesizer::shared().setDelegate(nullptr);
        EventScreenTest::TearDown();
    }

    // The hub over a broadcast page of these items.
    std::shared_ptr<ItemEventView> openWithBroadcasts(Json items) {
        // Registered before the hub opens, so that its first load already gets these items. The
        // remainder of 0 says there are no further pages.
        server().handle("message/fetchRealTraff", [items](const sampleserver::Request&) {
            return sampleserver::Answer::okPaged(items, Json(0));
        });
        auto hub = openHub();
        if (!hub) return hub;
        tap_ = std::make_unique<SpeechTap>(*hub);
        // The callback is stored in the fixture, so it holds the hub weakly and does not keep a
        // closed screen alive.
        tap_->onBegan = [this, weak = std::weak_ptr(hub)] {
            const auto shown = weak.lock();
            if (shown && shown->tempCurrentSpeakingEty)
                itemsBegun.push_back(ItemEventView::createTextByEvent(*shown->tempCurrentSpeakingEty));
        };
        SpeechSynthesizer::shared().setDelegate(tap_.get());
        return hub;
    }

    void tapToggle(const ItemEventView& hub) {
        host->tap(testsupport::centreOnScreen(hub.togVioce->getInnerBtn()));
        host->settle();
    }
    // Waits until the item being read has begun to sound, and gives its text.
    std::string nowSounding(const ItemEventView& hub) {
        // The toggle is in its processing state while speech is being made, and leaving it marks
        // the start of the sound. After a timeout the result is empty and the failure is already
        // recorded.
        const bool began = waitForMain([&] { return !hub.togVioce->getProccessingState(); });
        EXPECT_TRUE(began);
        return hub.tempCurrentSpeakingEty && began
                   ? ItemEventView::createTextByEvent(*hub.tempCurrentSpeakingEty)
                   : std::string();
    }

    // Lets the clock run on while the items are read, waiting whenever the next one is being made,
    // until the reading is over.
    bool readToTheEnd(const ItemEventView& hub) {
        // Returns false when the next item does not begin in time or the steps run out. With 4000
        // steps of 0.25 the clock can move on by 1000 seconds at most.
        const auto reading = [&] { return hub.togVioce->getSelectedState(); };
        for (int step = 0; step < 4000 && reading(); ++step) {
            // With 2 begun and 1 completed, an item is sounding and needs the clock to move; with
            // 2 and 2, the next one is still being made, so the loop waits for it or for the
            // toggle to go off.
            if (tap_->began.size() > tap_->completed) {
                platform::RunLoop::main().advance(0.25);
            } else if (!waitForMain([&] { return tap_->began.size() > tap_->completed || !reading(); })) {
                return false;
            }
        }
        return !reading();
    }

    std::unique_ptr<SpeechTap> tap_;
    std::vector<std::string> itemsBegun;  // the words of each item as it began to sound
};

TEST_F(EventReadAloudTest, AnEventIsReadAsItsRemarkDirectlyFollowedByItsText) {
    struct Case {
        Json remark;
        Json content;
        const char* read;
    };
    // The parts are joined without a separator, and a null part adds nothing, so two nulls give an
    // empty text.
    const Case cases[] = {{Json("畅通路段"), Json("人民路车流平稳"), "畅通路段人民路车流平稳"},
                          {Json(), Json("人民路车流平稳"), "人民路车流平稳"},
                          {Json::null(), Json("人民路车流平稳"), "人民路车流平稳"},
                          {Json("突发事件"), Json::null(), "突发事件"},
                          {Json::null(), Json::null(), ""}};
    for (const Case& c : cases) {
        EtyEvent event;
        event.remark = c.remark;
        event.content = c.content;
        EXPECT_EQ(ItemEventView::createTextByEvent(event), c.read);
    }
}

TEST_F(EventReadAloudTest, ThreeItemsAreReadInListOrderThenTheToggleTurnsOff) {
    auto hub = openWithBroadcasts(
        Json::array({broadcast("人民路车流平稳。", "畅通路段"), broadcast("建设路车多缓行。", Json::null()),
                     broadcast("滨江路发生事故。", "突发事件")}));
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->togVioce, nullptr);
    EXPECT_FALSE(hub->togVioce->getSelectedState());
    tapToggle(*hub);
    EXPECT_TRUE(hub->togVioce->getSelectedState());
    ASSERT_TRUE(readToTheEnd(*hub));
    // The second item has a null remark, so its words start directly with the message text.
    EXPECT_EQ(itemsBegun, (std::vector<std::string>{"畅通路段人民路车流平稳。", "建设路车多缓行。",
                                                    "突发事件滨江路发生事故。"}));
    EXPECT_FALSE(hub->togVioce->getSelectedState());
    EXPECT_FALSE(SpeechSynthesizer::shared().isSpeaking());
    EXPECT_TRUE(hub->tempSpeakList.empty());
    EXPECT_EQ(hub->tempCurrentSpeakingEty, nullptr);
}

TEST_F(EventReadAloudTest, ATabChangeOrTheBackButtonStopsTheReadingAtOnce) {
    const Json items =
        Json::array({broadcast("人民路车流平稳。", "畅通路段"), broadcast("建设路车多缓行。", "缓慢路段")});
    auto hub = openWithBroadcasts(items);
    ASSERT_NE(hub, nullptr);
    tapToggle(*hub);
    // Waits for real sound first; otherwise the check after the tab change could pass with nothing
    // to stop.
    EXPECT_FALSE(nowSounding(*hub).empty());
    chooseTab("突发事件");
    EXPECT_FALSE(SpeechSynthesizer::shared().isSpeaking());
    EXPECT_FALSE(hub->togVioce->getSelectedState());
    EXPECT_EQ(hub->titleString(), "突发事件");
    EXPECT_EQ(pagesAsked("message/fetchEvents"), (std::vector<std::string>{"1"}));
    // The sudden events are read now; the back button ends that reading and the screen.
    tapToggle(*hub);
    EXPECT_FALSE(nowSounding(*hub).empty());
    hub->parentNaviCommoncontroller()->back();
    // Checked before settling, so the speech has to end within back() itself and not once the
    // screen has gone.
    EXPECT_FALSE(SpeechSynthesizer::shared().isSpeaking());
    host->settle();
    EXPECT_EQ(topScreen<ItemEventView>(), nullptr);
}

TEST_F(EventReadAloudTest, APageWithNothingToReadSaysSoAndTheToggleStaysOnUntilTapped) {
    auto hub = openWithBroadcasts(Json::array());
    ASSERT_NE(hub, nullptr);
    tapToggle(*hub);
    EXPECT_TRUE(shows("没有数据播放"));
    // The message is closed first so that the later tap reaches the toggle.
    closeMessage();
    EXPECT_TRUE(hub->togVioce->getSelectedState());
    EXPECT_FALSE(SpeechSynthesizer::shared().isSpeaking());
    tapToggle(*hub);
    EXPECT_FALSE(hub->togVioce->getSelectedState());
}

TEST_F(EventReadAloudTest, ALateCompletionOfAStoppedItemChangesNothing) {
    auto hub = openWithBroadcasts(
        Json::array({broadcast("人民路车流平稳。", "畅通路段"), broadcast("建设路车多缓行。", "缓慢路段"),
                     broadcast("滨江路发生事故。", "突发事件")}));
    ASSERT_NE(hub, nullptr);
    // Calls through this reference go straight to the screen, past the tap, so they leave its
    // counts alone.
    SpeechSynthesizerDelegate& screen = *hub;
    auto& synthesizer = SpeechSynthesizer::shared();
    tapToggle(*hub);
    nowSounding(*hub);
    ASSERT_EQ(tap_->began.size(), 1u);
    const UtteranceId stopped = tap_->began.back();
    tapToggle(*hub);  // off
    // Plays the message that arrives after the stop: it carries the id of the stopped utterance,
    // and the screen must not start the next item for it.
    screen.onCompleted(synthesizer, stopped, std::nullopt);
    EXPECT_FALSE(synthesizer.isSpeaking());
    EXPECT_FALSE(hub->togVioce->getSelectedState());
    EXPECT_TRUE(hub->tempSpeakList.empty());
    // Reading again from the first item: the old item's completion does not move it on.
    tapToggle(*hub);
    EXPECT_EQ(nowSounding(*hub), "畅通路段人民路车流平稳。");
    screen.onCompleted(synthesizer, stopped, std::nullopt);
    EXPECT_EQ(ItemEventView::createTextByEvent(*hub->tempCurrentSpeakingEty), "畅通路段人民路车流平稳。");
    EXPECT_TRUE(synthesizer.isSpeaking());
    // One beginning for each of the two readings; a third would mean that the old id had moved the
    // list on.
    EXPECT_EQ(tap_->began.size(), 2u);
}

// A machine without a sound device.
class CannotPlay : public platform::AudioOutput {
public:
    // Returning false reports that the samples were not played, which the screen has to treat as
    // the end of the reading.
    bool play(const std::vector<std::int16_t>&, int) override { return false; }
    void stop() override {}
};

TEST_F(EventReadAloudTest, WhereSpeechCannotBeHeardTheToggleGoesBackAndOneToastSaysWhy) {
    auto hub = openWithBroadcasts(
        Json::array({broadcast("人民路车流平稳。", "畅通路段"), broadcast("建设路车多缓行。", "缓慢路段")}));
    ASSERT_NE(hub, nullptr);
    SpeechSynthesizer::shared().setAudioOutput(std::make_unique<CannotPlay>());
    tapToggle(*hub);
    // The result is kept and asserted after the output is taken out again, since a failing ASSERT
    // returns at once and would leave the shared synthesizer with CannotPlay.
    const bool ended = waitForMain([&] { return !hub->togVioce->getSelectedState(); });
    SpeechSynthesizer::shared().setAudioOutput(nullptr);
    ASSERT_TRUE(ended);
    host->settle();
    EXPECT_EQ(ZelHudView::sharedView()->stringLabel().text(), ItemEventView::kCannotPlayText);
    EXPECT_EQ(tap_->began.size(), 1u) << "the reading stops at the first item that cannot be heard";
    EXPECT_FALSE(SpeechSynthesizer::shared().isSpeaking());
    EXPECT_FALSE(hub->togVioce->getProccessingState());
    EXPECT_TRUE(hub->tempSpeakList.empty());
}

}  // namespace
