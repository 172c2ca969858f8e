/*
 * Drives an EventRollControl through simulated time and checks which message stands on its screen,
 * what a tap reports and how it stops. The fixture puts one ticker into the app window with a
 * TapLog as its delegate, and start() hands it a list and sets it rolling. From there a test moves
 * time on with RunLoop::advance and reads the pane at rest through onScreen(). Two tests need no
 * time at all: the one on tags calls the ticker's static text functions, and the last one builds a
 * RollingEventView of its own.
 */
#include "events/EventRollControl.h"
#include "events/EventRollControlDelegate.h"
#include "events/RollingEventView.h"
#include "model/GlobalFunction.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/AppWindowTest.h"
#include "tests/support/ViewSearch.h"

#include <memory>
#include <string>
#include <vector>

using platform::Json;
using platform::RunLoop;

namespace {

// Stands before a message whose tag gives way to an icon. It must equal the padding getShowText
// returns, space for space, as the tests compare whole strings.
constexpr const char* kIconRoom = "                  ";

std::shared_ptr<EtyEvent> memo(Json text) {
    return EtyEvent::createNew(std::move(text));
}

// Keeps the raw content of each tapped event, tag included, so a test can compare it with what it
// passed to start() rather than with the shortened text on screen.
class TapLog : public EventRollControlDelegate {
public:
    void eventRollControlSelectedEvent(const EtyEvent& event) override {
        tapped.push_back(GlobalFunction::getSaveString(event.content));
    }
    std::vector<std::string> tapped;
};

class EventTickerTest : public testsupport::AppWindowTest<testsupport::AppTest> {
protected:
    // The base set-up runs first, and the screen height is chosen before the ticker joins the root
    // view. The delegate is the address of a fixture member, so it stays valid for the whole test
    // body.
    void SetUp() override {
        AppTest::SetUp();
        useScreenHeight(568);
        ticker = std::make_shared<EventRollControl>(platform::Rect::make(10, 100, 300, 104));
        ticker->setMydelegate(&log);
        root->addSubview(ticker);
    }
    // Rolling is stopped before the window closes and the base class cleans up, so no roll is left
    // running into the teardown.
    void TearDown() override {
        ticker->stopRoll();
        closeAppWindow();
        AppTest::TearDown();
    }

    // Can be called again within a test: the new list replaces the old one, and an empty list is
    // allowed.
    void start(std::vector<const char*> texts) {
        EtyEventList events;
        for (const char* text : texts) events.push_back(memo(Json(text)));
        ticker->setEventList(std::move(events));
        ticker->beginRoll();
    }
    // The words of the pane on screen, once nothing moves.
    std::string onScreen() const {
        // Two panes take turns, and the one at rest in view has its top at 0. Exactly one may be
        // there. During a roll this need not hold, so callers first advance to a moment of rest.
        const bool firstShown = ticker->viewFirst->frame().minY() == 0;
        const bool secondShown = ticker->viewSecond->frame().minY() == 0;
        EXPECT_NE(firstShown, secondShown);
        return (firstShown ? ticker->lbFirst : ticker->lbSecond)->text();
    }

    std::shared_ptr<EventRollControl> ticker;
    TapLog log;
};

TEST_F(EventTickerTest, EachMessageStaysTenSecondsAndRollsInOneAndAHalfSecondsLoopingRound) {
    start({"【突发事件】A路追尾", "【缓慢路段】B路缓行", "【畅通路段】C路畅通"});
    auto& loop = RunLoop::main();
    const std::string a = std::string(kIconRoom) + "A路追尾";
    const std::string b = std::string(kIconRoom) + "B路缓行";
    const std::string c = std::string(kIconRoom) + "C路畅通";
    loop.advance(1.3);
    EXPECT_EQ(onScreen(), a);
    EXPECT_EQ(ticker->getCurrentIndex(), 0);
    loop.advance(8.6);  // 9.9 s in: still
    EXPECT_EQ(onScreen(), a);
    EXPECT_FALSE(platform::Animator::shared().hasRunningAnimations());
    loop.advance(0.2);  // rolling
    EXPECT_TRUE(platform::Animator::shared().hasRunningAnimations());
    // Starting from a, the roll after c must lead back to a. The index follows as (step + 1) % 3,
    // which gives 1, 2, 0, 1.
    const std::vector<std::string> expected = {b, c, a, b};
    for (size_t step = 0; step < expected.size(); ++step) {
        // The clock stands at 10.1 s before the loop, so the looks fall at 12.0, 23.3, 34.6 and
        // 45.9 s, one in each message's rest.
        loop.advance(step == 0 ? 1.9 : 11.3);  // 0.7 s after each roll ended
        EXPECT_EQ(onScreen(), expected[step]) << step;
        EXPECT_EQ(ticker->getCurrentIndex(), std::int64_t((step + 1) % 3)) << step;
    }
}

TEST_F(EventTickerTest, OneMessageRollsOutAndInAgainEveryTenSeconds) {
    start({"【缓慢路段】建设路车多缓行"});
    auto& loop = RunLoop::main();
    const std::string shown = std::string(kIconRoom) + "建设路车多缓行";
    for (int round = 0; round < 3; ++round) {
        // Each round adds 11.1 + 0.2 = 11.3 s: the looks at rest come at 9.9, 21.2 and 32.5 s,
        // those during a roll at 10.1, 21.4 and 32.7 s.
        loop.advance(round == 0 ? 9.9 : 11.1);  // just before each roll
        EXPECT_FALSE(platform::Animator::shared().hasRunningAnimations()) << round;
        EXPECT_EQ(onScreen(), shown) << round;
        loop.advance(0.2);
        EXPECT_TRUE(platform::Animator::shared().hasRunningAnimations()) << round;
    }
    loop.advance(1.5);
    EXPECT_EQ(onScreen(), shown);
    // With a single message both panes carry the same words, so the one rolling in repeats the one
    // rolling out. Which pane is in view depends on the number of rolls, hence the choice by minY
    // for the icon.
    EXPECT_EQ(ticker->lbFirst->text(), ticker->lbSecond->text());
    EXPECT_EQ((ticker->viewFirst->frame().minY() == 0 ? ticker->imgVTemp : ticker->imgVTemp2)->image(),
              platform::imageNamed("newCrossTime2"));
}

TEST_F(EventTickerTest, ATapReportsTheMessageOnScreenAlsoAfterTheListWrapped) {
    start({"【突发事件】A", "【突发事件】B"});
    auto& loop = RunLoop::main();
    // The taps come at 2, 13.3 and 24.6 s, each while a message rests.
    loop.advance(2);
    host->tap(testsupport::centreOnScreen(*ticker));
    loop.advance(11.3);  // B
    host->tap(testsupport::centreOnScreen(*ticker));
    loop.advance(11.3);  // A again
    host->tap(testsupport::centreOnScreen(*ticker));
    EXPECT_EQ(log.tapped, (std::vector<std::string>{"【突发事件】A", "【突发事件】B", "【突发事件】A"}));
}

TEST_F(EventTickerTest, StopDuringARollEndsItAndNoFurtherRollFollows) {
    start({"【突发事件】A", "【突发事件】B"});
    auto& loop = RunLoop::main();
    // At 10.5 s the first roll is under way; the assertion makes sure the stop really interrupts
    // one.
    loop.advance(10.5);
    ASSERT_TRUE(platform::Animator::shared().hasRunningAnimations());
    ticker->stopRoll();
    // Sixty seconds would hold several more rounds, so a timer that outlived the stop would show
    // here.
    loop.advance(60);
    EXPECT_FALSE(platform::Animator::shared().hasRunningAnimations());
    // A stop leaves neither pane in view: both wait at rectNext with empty labels, ready for the
    // next start.
    EXPECT_EQ(ticker->viewFirst->frame(), ticker->rectNext);
    EXPECT_EQ(ticker->viewSecond->frame(), ticker->rectNext);
    EXPECT_EQ(ticker->lbFirst->text(), "");
    EXPECT_EQ(ticker->lbSecond->text(), "");
    // Started again with a new list, it shows that list from its start.
    start({"【畅通路段】C"});
    loop.advance(1.3);
    EXPECT_EQ(onScreen(), std::string(kIconRoom) + "C");
}

TEST_F(EventTickerTest, OnlyAWholeKnownTagIsTakenOffAndItsIconShown) {
    struct Case {
        Json text;
        std::string shown;
        const char* icon;  // "" none
    };
    // A tag counts only when it is known and complete. An unknown one in the same brackets, one
    // without its closing bracket, a text shorter than a tag and a null content all come back
    // without icon or padding; null reads as an empty text.
    const Case cases[] = {
        {Json("【畅通路段】人民路畅通"), std::string(kIconRoom) + "人民路畅通", "newCrossTime1"},
        {Json("【缓慢路段】建设路缓行"), std::string(kIconRoom) + "建设路缓行", "newCrossTime2"},
        {Json("【突发事件】滨江路追尾"), std::string(kIconRoom) + "滨江路追尾", "newCrossTime3"},
        {Json("全市主要道路通行正常"), "全市主要道路通行正常", ""},
        {Json("【施工占道】解放路施工"), "【施工占道】解放路施工", ""},
        {Json("【畅通路段"), "【畅通路段", ""},
        {Json("路况良好"), "路况良好", ""},
        {Json("ab"), "ab", ""},
        {Json(""), "", ""},
        {Json::null(), "", ""},
    };
    for (const Case& c : cases) {
        const auto event = memo(c.text);
        EXPECT_EQ(EventRollControl::getShowText(*event), c.shown) << c.text.dump();
        EXPECT_EQ(EventRollControl::getImgNameByConvertType(*event), c.icon) << c.text.dump();
    }
}

// A message of several lines keeps as far from the box's right border as from its left.
TEST_F(EventTickerTest, ALongMessageWrapsAsFarFromTheRightBorderAsItStandsFromTheLeft) {
    start({"人民路与解放路交叉口东向西方向发生两车追尾事故，占用一条车道，请过往车辆注意避让减速慢行"});
    for (const auto& label : {ticker->lbFirst, ticker->lbSecond}) {
        // The right gap may exceed the left one by less than one character's width, which is what
        // a full line can leave over when the next character no longer fits.
        const double leftInset = label->frame().minX();
        const double rightInset = ticker->bounds().width() - label->frame().maxX();
        EXPECT_GE(rightInset, leftInset);
        EXPECT_LT(rightInset - leftInset, EventRollControl::kFontSize);  // the lines are full
    }
}

TEST_F(EventTickerTest, AnEmptyListAndTheOfflineStateShowTheirWords) {
    start({});
    EXPECT_TRUE(host->findText("暂无记录"));
    // Long enough for several rolls, had the empty list started any.
    RunLoop::main().advance(30);
    EXPECT_FALSE(platform::Animator::shared().hasRunningAnimations());
    ticker->setOfflineState();
    EXPECT_FALSE(host->findText("暂无记录"));
    EXPECT_TRUE(host->findText("网络连接失败"));
    // A new list also ends the offline state, with no separate call to clear it.
    start({"【突发事件】A"});
    EXPECT_FALSE(host->findText("网络连接失败"));
}

// Whoever shows the view may let go of the object it gave: the view keeps it for as long as it lives.
TEST_F(EventTickerTest, ARollingEventViewKeepsWhatItCarriesAliveForItsOwnLife) {
    // A weak pointer watches the event without sharing in it, so once the inner block ends the
    // view's bringObj is the one thing that can keep it alive.
    std::weak_ptr<EtyEvent> carried;
    {
        RollingEventView view(platform::Rect::make(0, 0, 10, 10));
        {
            const auto event = memo(Json("A"));
            carried = event;
            view.bringObj = event;
        }  // the giver lets go of its own
        EXPECT_FALSE(carried.expired());
    }
    EXPECT_TRUE(carried.expired());
}

}  // namespace
