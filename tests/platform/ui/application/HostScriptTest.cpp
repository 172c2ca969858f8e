// The headless host's script: taps, gestures, typing, waits, and finding texts on the screen.

#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/application/DesktopInput.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/HostScript.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/touch/LongPressGestureRecognizer.h"
#include "platform/ui/touch/PinchGestureRecognizer.h"
#include "platform/ui/touch/SwipeGestureRecognizer.h"
#include "platform/ui/touch/TapGestureRecognizer.h"
#include "platform/ui/view/Window.h"
#include "tests/platform/ui/application/HostFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace platform;
using namespace hosttests;

namespace {

TEST_F(HostTest, ScriptTapsTheButtonAndWritesADecodableShot) {
    const auto path = home() / "shots" / "screen.png";
    const std::string script =
        "# two taps, then a picture\n"
        "tap 160 220\n"
        "\n"
        "  wait 0.5\n"
        "tap 160 220   # again\n"
        "tap 10 10\n"
        "shot " +
        path.string() + "\n";
    const auto failure = HostScript::run(script, *host);
    ASSERT_FALSE(failure) << failure->describe();
    EXPECT_EQ(touchUpInside, 2);

    const auto bytes = testsupport::readTestFile(path);
    ASSERT_TRUE(bytes);
    const auto image = Image::decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 640);
    EXPECT_EQ(image->height(), 1136);
    EXPECT_EQ(image->pixel(320, 440), kOpaqueRed);  // the button's centre at scale 2
    EXPECT_EQ(image->pixel(20, 20), 0xFFFFFFFF);
}

TEST_F(HostTest, BadLineStopsTheScriptWithItsNumber) {
    struct Case {
        const char* script;
        int line;
        const char* message;
        int tapsBefore;
    };
    const Case cases[] = {
        {"tap 160 220\nfly 1 2\ntap 160 220", 2, "unknown command \"fly\"", 1},
        {"tap 160", 1, "expected \"tap X Y\"", 0},
        {"tap 160 220 5", 1, "expected \"tap X Y\"", 0},
        {"# note\n\nwait abc", 3, "\"abc\" is not a number", 0},
        {"drag 0 0 10 10 nan", 1, "\"nan\" is not a number", 0},
        {"wait -1", 1, "expected 0 to 3600 in \"wait SECONDS\"", 0},
        {"longpress 1 2 1e9", 1, "expected 0 to 3600 in \"longpress X Y SECONDS\"", 0},
        {"shot   ", 1, "expected \"shot PATH\"", 0},
        {"type hello", 1, "nothing takes typed text", 0},
        {"tap 160 220\r\nshot /proc/no/such/place.png\r\n", 2, "could not write \"/proc/no/such/place.png\"",
         1},
        {"tap \"确定\" \"取消\"", 1, "expected \"tap \"TEXT\"\"", 0},
        {"drop \"/a.jpg\" /b.jpg", 1, "expected \"drop \"PATH\" \"PATH\" ...\"", 0},
        {"drop \"/a.jpg\" \"\"", 1, "expected \"drop \"PATH\" \"PATH\" ...\"", 0},
        {"drop \"/a.jpg\" \"/b.jpg\"", 1, "nothing takes the dropped files", 0},
    };
    for (const auto& [script, line, message, tapsBefore] : cases) {
        touchUpInside = 0;
        const auto failure = HostScript::run(script, *host);
        ASSERT_TRUE(failure) << script;
        EXPECT_EQ(failure->line, line) << script;
        EXPECT_EQ(failure->message, message) << script;
        EXPECT_EQ(failure->describe(), "line " + std::to_string(line) + ": " + message);
        EXPECT_EQ(touchUpInside, tapsBefore) << script;
    }
    EXPECT_FALSE(HostScript::run("", *host));
    const auto unreadable = HostScript::runFile(home() / "missing.txt", *host);
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->line, 0);
}

// A drop line drops its files on the window, several quoted ones in one drag.
TEST_F(HostTest, ScriptDropsOneFileOrSeveralInOneDrag) {
    std::vector<std::vector<std::string>> drops;
    setDroppedFilesTaker(*window, [&drops](const std::vector<std::filesystem::path>& files) {
        drops.emplace_back(files.begin(), files.end());
        return true;
    });
    const auto failure = HostScript::run(
        "drop /pictures/a photo.jpg\n"
        "drop \"/pictures/b.jpg\" \"/pictures/c d.jpg\"  \"/pictures/e.jpg\" # three at once\n",
        *host);
    ASSERT_FALSE(failure) << failure->describe();
    const std::vector<std::vector<std::string>> expected = {
        {"/pictures/a photo.jpg"}, {"/pictures/b.jpg", "/pictures/c d.jpg", "/pictures/e.jpg"}};
    EXPECT_EQ(drops, expected);
    setDroppedFilesTaker(*window, nullptr);
}

// One line for each gesture, on a box (60, 260, 200, 200) around (160, 360) that carries a single tap
// waiting for a double tap to fail, a double tap, a right swipe, a long press and a pinch.
TEST_F(HostTest, ScriptGesturesReachTheRecognisers) {
    auto box = std::make_shared<View>(Rect::make(60, 260, 200, 200));
    window->addSubview(box);
    std::vector<std::string> log;
    const auto add = [&](std::shared_ptr<GestureRecognizer> recognizer, std::string name) {
        recognizer->setAction([&log, name](GestureRecognizer& r) {
            if (r.state() != GestureState::Ended) return;
            std::ostringstream entry;
            entry << name;
            if (const auto* pinch = dynamic_cast<const PinchGestureRecognizer*>(&r))
                entry << " " << pinch->scale();
            log.push_back(entry.str());
        });
        box->addGestureRecognizer(recognizer);
        return recognizer;
    };
    auto single = add(std::make_shared<TapGestureRecognizer>(), "tap");
    auto twice = std::make_shared<TapGestureRecognizer>();
    twice->setNumberOfTapsRequired(2);
    single->requireGestureRecognizerToFail(add(twice, "double tap"));
    auto swipe = std::make_shared<SwipeGestureRecognizer>();
    swipe->setDirection(SwipeDirectionRight);
    add(swipe, "swipe");
    add(std::make_shared<LongPressGestureRecognizer>(), "long press");
    add(std::make_shared<PinchGestureRecognizer>(), "pinch");

    struct Case {
        const char* line;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"tap 160 360", {"tap"}},
        {"doubletap 160 360", {"double tap"}},
        {"drag 110 360 210 360 0.2", {"swipe"}},
        {"longpress 160 360 0.8", {"long press"}},
        {"pinch 160 360 100 180 0.5", {"pinch 1.8"}},
    };
    for (const auto& [line, expected] : cases) {
        log.clear();
        const auto failure = HostScript::run(line, *host);
        EXPECT_FALSE(failure) << failure->describe();
        host->wait(1);  // a single tap is only sure once no second tap can come
        EXPECT_EQ(log, expected) << line;
    }
}

// A held finger stays down across the lines between, as on a hold-to-talk button.
TEST_F(HostTest, PressHoldsTheFingerUntilRelease) {
    const auto held = HostScript::run("press 160 220\nwait 2", *host);
    EXPECT_FALSE(held) << held->describe();
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(touchUpInside, 0);
    const auto twice = HostScript::run("press 160 220", *host);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->message, "nothing takes a finger there, or one is held already");
    const auto released = HostScript::run("release", *host);
    EXPECT_FALSE(released) << released->describe();
    EXPECT_EQ(touchUpInside, 1);
    EXPECT_FALSE(button->isHighlighted());
    const auto again = HostScript::run("release", *host);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->message, "no finger is held");
}

// A picked photo is scaled off the main thread and shown when it comes back, which no clock foretells.
TEST_F(HostTest, IdleWaitsForBackgroundWorkAndWhatItHandsBack) {
    std::vector<std::string> handedBack;
    dispatchBackgroundThenMain({}, [&] {
        handedBack.push_back("scaled");
        dispatchBackgroundThenMain({}, [&] { handedBack.push_back("encoded"); });
    });
    const auto failure = HostScript::run("idle", *host);
    EXPECT_FALSE(failure) << failure->describe();
    EXPECT_EQ(handedBack, (std::vector<std::string>{"scaled", "encoded"}));
}

// A network answer comes back on another thread whenever the server sends it; idle takes it in too.
TEST_F(HostTest, IdleWaitsForWorkUnderWayThatTheHostCannotSee) {
    std::atomic<bool> underWay{true};
    std::promise<void> asked;
    std::vector<std::string> handedBack;
    host->setWorkUnderWay([&, first = true]() mutable {
        if (std::exchange(first, false)) asked.set_value();
        return underWay.load();
    });
    std::thread answer([&] {
        // Only once idle is waiting, so it cannot have finished before the answer came.
        asked.get_future().wait();
        RunLoop::main().post([&] { handedBack.push_back("answer"); });
        underWay = false;
        RunLoop::main().wake();
    });
    const auto failure = HostScript::run("idle", *host);
    answer.join();
    host->setWorkUnderWay({});
    EXPECT_FALSE(failure) << failure->describe();
    EXPECT_EQ(handedBack, std::vector<std::string>{"answer"});
}

// Each character of a line is a key; Return and Backspace have lines of their own.
TEST_F(HostTest, ScriptTypesIntoTheFirstResponder) {
    auto textView = std::make_shared<TextView>(Rect::make(10, 300, 300, 100));
    window->addSubview(textView);
    ASSERT_TRUE(textView->becomeFirstResponder());
    const std::string script = "type  路况 # 1 \nbackspace\nreturn\ntype x\n";
    ASSERT_TRUE(writeFileAtomically(home() / "script.txt",
                                    {reinterpret_cast<const std::uint8_t*>(script.data()), script.size()}));
    const auto failure = HostScript::runFile(home() / "script.txt", *host);
    EXPECT_FALSE(failure) << failure->describe();
    EXPECT_EQ(textView->text(), "路况 # \nx");
    EXPECT_TRUE(host->type("!"));
    EXPECT_EQ(textView->text(), "路况 # \nx!");

    textView->resignFirstResponder();
    for (const char* line : {"return", "backspace"}) {
        const auto refused = HostScript::run(line, *host);
        ASSERT_TRUE(refused) << line;
        EXPECT_EQ(refused->message, "nothing takes typed text") << line;
    }
    EXPECT_EQ(textView->text(), "路况 # \nx!");
}

TEST_F(HostTest, SettleRunsTheClockUntilAnimationsEndWithinItsLimit) {
    struct Case {
        double duration;
        bool settles;
    };
    for (auto [duration, settles] : {Case{2, true}, Case{HeadlessHost::kSettleLimit + 10, false}}) {
        std::vector<bool> completions;
        const double start = RunLoop::main().now();
        ViewAnimation::animate(
            duration, [&] { button->setAlpha(0.5); },
            [&](bool finished) { completions.push_back(finished); });
        EXPECT_EQ(host->settle(), settles) << duration;
        EXPECT_EQ(Animator::shared().hasRunningAnimations(), !settles) << duration;
        EXPECT_EQ(completions, settles ? std::vector<bool>{true} : std::vector<bool>{}) << duration;
        EXPECT_GE(RunLoop::main().now() - start, std::min(duration, HeadlessHost::kSettleLimit)) << duration;
        EXPECT_LT(RunLoop::main().now() - start, std::min(duration, HeadlessHost::kSettleLimit) + 0.1);
        host->wait(duration);  // lets the long one end before the next case
    }
    EXPECT_FALSE(HostScript::run("settle", *host));
}

TEST_F(HostTest, FindTextGivesTheFrontMostVisibleLabelsCentreOnTheScreen) {
    auto panel = std::make_shared<View>(Rect::make(0, 50, 320, 300));
    window->addSubview(panel);
    addLabel(*panel, Rect::make(20, 100, 100, 30), "路况监控");  // centre (70, 165) on the screen
    addLabel(*panel, Rect::make(200, 0, 100, 30), "路况监控")->setHidden(true);  // would be in front
    addLabel(*panel, Rect::make(200, 40, 100, 30), "路况监控")->setAlpha(0);
    addLabel(*window, Rect::make(0, 500, 100, 30), "确定");

    auto alert = std::make_shared<Window>(Rect::make(10, 300, 300, 100));
    alert->setWindowLevel(WindowLevelAlert);
    addLabel(*alert, Rect::make(0, 60, 300, 40), "确定");  // centre (160, 380) on the screen
    alert->makeKeyAndVisible();

    struct Case {
        const char* text;
        std::optional<Point> centre;
    };
    const Case cases[] = {{"路况监控", Point{70, 165}}, {"确定", Point{160, 380}}, {"路况", std::nullopt}};
    for (const auto& [text, centre] : cases) {
        const auto found = host->findText(text);
        EXPECT_EQ(found, centre) << text;
    }
    alert->setHidden(true);
    EXPECT_EQ(host->findText("确定"), (Point{50, 515}));
}

// A clipping strip (0, 300, 320, 60) with one label inside it and one scrolled out below, and two text
// fields; the fixture's button is titled "确定".
class HostFindTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        button->setTitle("确定");
        auto strip = std::make_shared<View>(Rect::make(0, 300, 320, 60));
        strip->setClipsToBounds(true);
        window->addSubview(strip);
        addLabel(*strip, Rect::make(0, 10, 320, 40), "湖滨北路");
        addLabel(*strip, Rect::make(0, 70, 320, 40), "环城北路");
        for (const double y : {400.0, 450.0}) {
            fields.push_back(std::make_shared<TextField>(Rect::make(20, y, 280, 30)));
            window->addSubview(fields.back());
        }
        fields[0]->setPlaceholder("车牌号");
    }

    std::vector<std::shared_ptr<TextField>> fields;
};

TEST_F(HostFindTest, ScriptTapsByTextAndByClassAndExpectsWhatShows) {
    const double start = RunLoop::main().now();
    const auto shown = HostScript::run("expect 湖滨北路\nexpect 车牌号\n", *host);
    ASSERT_FALSE(shown) << shown->describe();
    EXPECT_EQ(RunLoop::main().now(), start);  // what is already there takes no time to find

    const auto failure = HostScript::run(
        "tap \"确定\"  # the button\n"
        "tap-class Button\n"
        "tap-class TextField 2\n"
        "type 浙A\n"
        "press-class Button\n",
        *host);
    ASSERT_FALSE(failure) << failure->describe();
    EXPECT_EQ(touchUpInside, 2);
    EXPECT_TRUE(button->isHighlighted());  // held by press-class until release
    const auto released = HostScript::run("release", *host);
    ASSERT_FALSE(released) << released->describe();
    EXPECT_EQ(touchUpInside, 3);
    EXPECT_EQ(fields[1]->text(), "浙A");
    EXPECT_EQ(host->findView("TextField"), (Point{160, 415}));
    EXPECT_EQ(host->findView("TextField", 2), std::nullopt);
}

// A label that comes later is waited for; one outside the screen or a clipping view, or never coming,
// fails the script at its line once the wait is over.
TEST_F(HostFindTest, ExpectWaitsForTheTextAndFailsAtItsLineWithoutIt) {
    RunLoop::main().performAfterDelay(3,
                                      [this] { addLabel(*window, Rect::make(0, 520, 320, 30), "已连接"); });
    const double start = RunLoop::main().now();
    EXPECT_FALSE(HostScript::run("expect 已连接", *host));
    EXPECT_NEAR(RunLoop::main().now() - start, 3, 0.1);

    addLabel(*window, Rect::make(0, 580, 320, 30), "屏幕之外");
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"expect 湖滨北路\nexpect 环城北路", 2, "\"环城北路\" is not on the screen"},
        {"expect 屏幕之外", 1, "\"屏幕之外\" is not on the screen"},
        {"tap \"环城\"", 1, "no \"环城\" on the screen"},
        {"tap-class Switch", 1, "no view Switch on the screen"},
        {"tap-class TextField 3", 1, "no view TextField number 3 on the screen"},
        {"tap-class TextField 0", 1, "expected \"tap-class CLASS [N]\""},
        {"press-class Switch", 1, "no view Switch on the screen"},
        {"press-class Button x", 1, "expected \"press-class CLASS [N]\""},
        {"tap \"确定", 1, "expected \"tap \"TEXT\"\""},
        {"tap \"\"", 1, "expected \"tap \"TEXT\"\""},
        {"tap \"确定\" 5", 1, "expected \"tap \"TEXT\"\""},
        {"expect", 1, "expected \"expect TEXT\""},
    };
    for (const auto& [script, line, message] : cases) {
        const double before = RunLoop::main().now();
        const auto failed = HostScript::run(script, *host);
        ASSERT_TRUE(failed) << script;
        EXPECT_EQ(failed->describe(), "line " + std::to_string(line) + ": " + message);
        EXPECT_LE(RunLoop::main().now() - before, 10.1) << script;
    }
    EXPECT_EQ(touchUpInside, 0);
}

TEST_F(HostFindTest, TextsListsEveryShownTextWithItsVisibleFrame) {
    fields[1]->setHidden(true);
    testing::internal::CaptureStdout();
    const auto failure = HostScript::run("texts", *host);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failure) << failure->describe();
    EXPECT_EQ(printed, "100 200 120 40 确定\n0 310 320 40 湖滨北路\n20 400 280 30 车牌号\n");
}

// A list (0, 100, 320, 200) of twenty rows, 40 points each, "第1行" to "第20行": five show at a time.
class HostListTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        list = std::make_shared<ScrollView>(Rect::make(0, 100, 320, 200));
        list->setContentSize({320, 20 * 40});
        window->addSubview(list);
        for (int row = 1; row <= 20; ++row) {
            auto item = std::make_shared<Button>(Rect::make(0, (row - 1) * 40, 320, 40));
            item->setTitle("第" + std::to_string(row) + "行");
            item->addTarget(this, ControlEventTouchUpInside,
                            [this, row](Control&) { tapped.push_back(row); });
            list->addSubview(item);
        }
    }

    std::shared_ptr<ScrollView> list;
    std::vector<int> tapped;
};

// A row beyond the list's visible part is paged into view and tapped; after a flick the tap waits for
// the glide to end, since a finger on a gliding list only stops it.
TEST_F(HostListTest, TappingATextScrollsToItAndWaitsForTheGlideToEnd) {
    const auto paged = HostScript::run("tap \"第9行\"", *host);
    ASSERT_FALSE(paged) << paged->describe();
    EXPECT_EQ(tapped, (std::vector<int>{9}));

    const auto flicked = HostScript::run("drag 160 280 160 140 0.1\ntap \"第20行\"", *host);
    ASSERT_FALSE(flicked) << flicked->describe();
    EXPECT_FALSE(list->isMoving());
    EXPECT_EQ(tapped, (std::vector<int>{9, 20}));

    // A text no list holds is not found, and the lists stay where they were.
    const Point offset = list->contentOffset();
    EXPECT_EQ(host->reachText("第21行"), std::nullopt);
    EXPECT_EQ(list->contentOffset(), offset);
}

// A row cut off at either edge of the list is scrolled to show whole before the tap, as a person would:
// a tap on the sliver that shows lands beside the list as often as on it.
TEST_F(HostListTest, TappingATextCutOffAtTheListsEdgeScrollsItWholeIntoView) {
    struct Case {
        const char* text;
        double offsetAfter;
    };
    const Case cases[] = {{"第6行", 40}, {"第1行", 0}};
    for (const Case& c : cases) {
        list->setContentOffset({0, 20});  // rows 1 and 6 each show 20 of their 40 points
        const auto reached = host->reachText(c.text);
        ASSERT_TRUE(reached) << c.text;
        EXPECT_EQ(list->contentOffset().y, c.offsetAfter) << c.text;
        EXPECT_EQ(host->findText(c.text), reached) << c.text;
    }
}

}  // namespace
