/*
 * Checks the two hosts that show a window and feed it input: a headless one, driven directly or by
 * a script of one command per line, and one built on SDL. The fixture puts a red button on a white
 * window; tests then look at tap counts, recogniser logs, typed text or pixels. Headless tests
 * move time on with wait and settle and read it from the run loop. SDL tests queue events or tasks
 * first and then call runOnce, which handles them and draws if anything ran.
 */
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/HaloLayer.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/HostScript.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/SdlHost.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTestFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Pixels are compared as 0xAARRGGBB: full alpha, full red, no green or blue.
constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;

// A white screen with a red button at (100, 200, 120, 40): its centre is (160, 220) on the screen.
class HostTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Made without a frame, so the tests lean on the default size of 320 by 568 points: at
        // scale 2 that is the 640 by 1136 pixels of the shot.
        window = std::make_shared<Window>();
        window->setBackgroundColor({1, 1, 1, 1});
        button = std::make_shared<Button>(Rect::make(100, 200, 120, 40));
        button->setBackgroundColor({1, 0, 0, 1});
        button->addTarget(this, ControlEventTouchUpInside, [this](Control&) { ++touchUpInside; });
        window->addSubview(button);
        host = std::make_unique<HeadlessHost>(window);
    }

    // Returns the label so that a caller can hide it or fade it in the same statement.
    std::shared_ptr<Label> addLabel(View& parent, Rect frame, std::string text) {
        auto label = std::make_shared<Label>(frame);
        label->setText(std::move(text));
        parent.addSubview(label);
        return label;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Button> button;
    std::unique_ptr<HeadlessHost> host;
    int touchUpInside = 0;
};

TEST_F(HostTest, ScriptTapsTheButtonAndWritesADecodableShot) {
    const auto path = home() / "shots" / "screen.png";
    // Also covers what the script reader has to skip: a comment line, an empty line, leading
    // spaces and a comment after a command. The third tap, at (10, 10), misses the button, so the
    // count stays at 2.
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

    const auto bytes = readFile(path);
    ASSERT_TRUE(bytes);
    const auto image = Image::decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 640);
    EXPECT_EQ(image->height(), 1136);
    EXPECT_EQ(image->pixel(320, 440), kOpaqueRed);  // the button's centre at scale 2
    // Pixel (20, 20) is the point (10, 10), where nothing covers the white window.
    EXPECT_EQ(image->pixel(20, 20), 0xFFFFFFFF);
}

TEST_F(HostTest, BadLineStopsTheScriptWithItsNumber) {
    struct Case {
        const char* script;
        // Counted from 1 with comments and empty lines included: in "# note", an empty line and
        // "wait abc", the bad line is 3.
        int line;
        const char* message;
        // Commands before the bad line have already run and those after it never do: the first
        // case taps once although its script holds two taps.
        int tapsBefore;
    };
    // Numbers are refused in two ways: "nan" does not count as a number at all, while -1 and 1e9
    // do but lie outside 0 to 3600. A carriage return at the end of a line belongs neither to a
    // number nor to a path.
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
    };
    for (const auto& [script, line, message, tapsBefore] : cases) {
        // The cases share one button, so its count starts again for each.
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
    // No line is to blame when the file itself cannot be read, so the number is 0.
    EXPECT_EQ(unreadable->line, 0);
}

// One line for each gesture, on a box (60, 260, 200, 200) around (160, 360) that carries a single tap
// waiting for a double tap to fail, a double tap, a right swipe, a long press and a pinch.
TEST_F(HostTest, ScriptGesturesReachTheRecognisers) {
    auto box = std::make_shared<View>(Rect::make(60, 260, 200, 200));
    window->addSubview(box);
    std::vector<std::string> log;
    const auto add = [&](std::shared_ptr<GestureRecognizer> recognizer, std::string name) {
        recognizer->setAction([&log, name](GestureRecognizer& r) {
            // The action also runs for states along the way, such as the start of a long press.
            // Logging the end alone gives one entry for each gesture, and for a pinch its final
            // scale.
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
    // add() hands the recogniser back, so the double tap is attached to the box and named as the
    // one to wait for in one step.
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
    // The drag covers 100 points to the right in 0.2 seconds and stays inside the box, which spans
    // x 60 to 260. The pinch goes from 100 to 180, so its scale is 180 / 100 = 1.8.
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
        // Comparing the whole log also shows that the other recognisers kept silent: a long press,
        // for one, must not count as a tap too.
        EXPECT_EQ(log, expected) << line;
    }
}

// Each character of a line is a key; Return and Backspace have lines of their own.
TEST_F(HostTest, ScriptTypesIntoTheFirstResponder) {
    auto textView = std::make_shared<TextView>(Rect::make(10, 300, 300, 100));
    window->addSubview(textView);
    ASSERT_TRUE(textView->becomeFirstResponder());
    // The extra space after "type" and the one at the end of the line are dropped, but "#" is
    // typed and starts no comment here. So "路况 # 1" goes in, backspace takes the "1" and leaves
    // "路况 # ", then return and "x" follow.
    const std::string script = "type  路况 # 1 \nbackspace\nreturn\ntype x\n";
    ASSERT_TRUE(writeFileAtomically(home() / "script.txt",
                                    {reinterpret_cast<const std::uint8_t*>(script.data()), script.size()}));
    const auto failure = HostScript::runFile(home() / "script.txt", *host);
    EXPECT_FALSE(failure) << failure->describe();
    EXPECT_EQ(textView->text(), "路况 # \nx");
    EXPECT_TRUE(host->type("!"));
    EXPECT_EQ(textView->text(), "路况 # \nx!");

    // With no first responder the keys have nowhere to go, so the commands must fail and leave the
    // text alone.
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
    // One animation well within the limit and one that outlasts it by 10 seconds.
    for (auto [duration, settles] : {Case{2, true}, Case{HeadlessHost::kSettleLimit + 10, false}}) {
        std::vector<bool> completions;
        const double start = RunLoop::main().now();
        ViewAnimation::animate(
            duration, [&] { button->setAlpha(0.5); },
            [&](bool finished) { completions.push_back(finished); });
        EXPECT_EQ(host->settle(), settles) << duration;
        EXPECT_EQ(Animator::shared().hasRunningAnimations(), !settles) << duration;
        // A settled animation has reported once, as finished; the one cut off by the limit is
        // still running and has reported nothing yet.
        EXPECT_EQ(completions, settles ? std::vector<bool>{true} : std::vector<bool>{}) << duration;
        // The clock moves by the shorter of the two spans, plus less than 0.1 seconds: between 2
        // and 2.1 for the first case. So settle neither stops early nor runs on to its limit for
        // no reason.
        EXPECT_GE(RunLoop::main().now() - start, std::min(duration, HeadlessHost::kSettleLimit)) << duration;
        EXPECT_LT(RunLoop::main().now() - start, std::min(duration, HeadlessHost::kSettleLimit) + 0.1);
        // The completion block refers to this round's completions, so the animation must also end
        // while that vector still exists.
        host->wait(duration);  // lets the long one end before the next case
    }
    EXPECT_FALSE(HostScript::run("settle", *host));
}

TEST_F(HostTest, FindTextGivesTheFrontMostVisibleLabelsCentreOnTheScreen) {
    auto panel = std::make_shared<View>(Rect::make(0, 50, 320, 300));
    window->addSubview(panel);
    // The panel's offset counts: x is 20 + 50 = 70 and y is 50 + 100 + 15 = 165.
    addLabel(*panel, Rect::make(20, 100, 100, 30), "路况监控");  // centre (70, 165) on the screen
    addLabel(*panel, Rect::make(200, 0, 100, 30), "路况监控")->setHidden(true);  // would be in front
    // Also added after the visible label and so in front of it; at alpha 0 it must be passed over
    // just like the hidden one.
    addLabel(*panel, Rect::make(200, 40, 100, 30), "路况监控")->setAlpha(0);
    addLabel(*window, Rect::make(0, 500, 100, 30), "确定");

    auto alert = std::make_shared<Window>(Rect::make(10, 300, 300, 100));
    // The raised level puts this window above the main one, so its "确定" wins over the label with
    // the same text there.
    alert->setWindowLevel(WindowLevelAlert);
    addLabel(*alert, Rect::make(0, 60, 300, 40), "确定");  // centre (160, 380) on the screen
    alert->makeKeyAndVisible();

    struct Case {
        const char* text;
        std::optional<Point> centre;
    };
    // The whole text has to match: "路况" is only the start of a label and finds nothing.
    const Case cases[] = {{"路况监控", Point{70, 165}}, {"确定", Point{160, 380}}, {"路况", std::nullopt}};
    for (const auto& [text, centre] : cases) {
        const auto found = host->findText(text);
        EXPECT_EQ(found, centre) << text;
    }
    alert->setHidden(true);
    // With the alert hidden, the main window's own label is found: (0 + 50, 500 + 15).
    EXPECT_EQ(host->findText("确定"), (Point{50, 515}));
}

// No display and no video driver named, as on a build machine, for as long as it lives.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            // The value is copied into a string because the pointer from getenv need not stay
            // valid once the variable is removed. A variable that was not set is not saved, and so
            // stays unset afterwards.
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
            ::unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (const auto& [name, value] : saved_) ::setenv(name, value.c_str(), 1);
    }
    // A copy would put the variables back a second time, perhaps over values set since.
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

private:
    // The names point to string literals, which last as long as the program, so they need no copy.
    std::vector<std::pair<const char*, std::string>> saved_;
};

// The variables are missing only while the host opens, which is when SDL picks its driver; they
// are back before the caller gets the host.
std::unique_ptr<SdlHost> openWithoutDisplay(std::shared_ptr<Window> window) {
    const NoDisplay noDisplay;
    return SdlHost::open(std::move(window), "traffic");
}

TEST_F(HostTest, SdlHostStartsOffscreenAndShowsTheScreen) {
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    EXPECT_TRUE(sdl->runOnce(0));  // draws the first frame
    EXPECT_EQ(sdl->shownPixel(320, 440), kOpaqueRed);
    EXPECT_EQ(sdl->shownPixel(20, 20), 0xFFFFFFFFu);
    // Columns run from 0 to 639, so x 640 lies just outside and gives no pixel.
    EXPECT_FALSE(sdl->shownPixel(640, 0));

    button->setBackgroundColor({0, 0, 1, 1});
    // Draws straight away, without a turn of the run loop in between.
    EXPECT_TRUE(sdl->renderFrame());
    EXPECT_EQ(sdl->shownPixel(320, 440), 0xFF0000FFu);
    sdl->quit();
    // After quit, runOnce returns false, which tells a loop around it to end.
    EXPECT_FALSE(sdl->runOnce(0));
}

// An input method hands over a whole phrase as one text event; Return and Backspace come as keys.
TEST_F(HostTest, SdlHostTypesIntoTheFirstResponder) {
    auto textView = std::make_shared<TextView>(Rect::make(10, 300, 300, 100));
    window->addSubview(textView);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    ASSERT_TRUE(textView->becomeFirstResponder());
    const auto pushText = [](const char* text) {
        // Zeroed first, so that the text, cut to one byte less than the buffer, still ends with a
        // null byte.
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        // SDL returns 1 only when the event was really queued; 0 means it was filtered out and a
        // negative number an error.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    };
    const auto pushKey = [](SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    };
    pushText("交通");
    pushKey(SDLK_RETURN);
    pushText("警察");
    pushText("A");
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_BACKSPACE);
    // A single turn handles all six queued events in order. The two backspaces take "A" and then
    // "察" as a whole character, not one of its UTF-8 bytes, which leaves "交通", a line break and
    // "警".
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(textView->text(), "交通\n警");
}

// The screen is drawn only after something ran: a task, a timer or an event. A task posted from another
// thread wakes the host from a sleep that would otherwise last the whole minute.
TEST_F(HostTest, SdlHostDrawsOnlyAfterSomethingRan) {
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_GE(sdl->framesDrawn(), 1u);
    for (int turn = 0; turn < 3; ++turn) sdl->runOnce(0);  // the window's own first events
    // The frame count once the window has gone quiet; the checks below are measured against it.
    const std::uint64_t shown = sdl->framesDrawn();
    for (int turn = 0; turn < 5; ++turn) EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(sdl->framesDrawn(), shown);

    // Joined at once, so the task is already queued when runOnce starts. If the wake-up got lost,
    // runOnce could sleep for its full 60000 milliseconds.
    std::thread([&] { RunLoop::main().post([&] { button->setBackgroundColor({0, 0, 1, 1}); }); }).join();
    EXPECT_TRUE(sdl->runOnce(60000));
    // Exactly one frame for the task, and the idle turn after it adds none.
    EXPECT_EQ(sdl->framesDrawn(), shown + 1);
    EXPECT_EQ(sdl->shownPixel(320, 440), 0xFF0000FFu);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(sdl->framesDrawn(), shown + 1);
}

// A pulsing halo keeps the frames coming only while some of it can be seen.
TEST_F(HostTest, APulseDrawsFramesOnlyWhileItCanBeSeen) {
    auto page = std::make_shared<View>(Rect::make(0, 100, 320, 200));
    page->setClipsToBounds(true);
    window->addSubview(page);
    // The dot's centre is (110, 60) in the page, so the halo of radius 30 around it spans 80 to
    // 140 by 30 to 90 and is not clipped at first.
    auto dot = std::make_shared<View>(Rect::make(100, 50, 20, 20));
    page->addSubview(dot);
    auto halo = std::make_shared<HaloLayer>();
    halo->setRadius(30);
    halo->setPosition({10, 10});
    dot->layer().addSublayer(halo);
    // Turned on so that framesDrawn has something to count while the host waits.
    host->setDrawsFrames(true);
    const auto framesIn = [&](double seconds) {
        const auto before = host->framesDrawn();
        host->wait(seconds);
        return host->framesDrawn() - before;
    };
    // 25 frames in half a second is a floor of 50 a second, which leaves some room below a 60 a
    // second display.
    EXPECT_GE(framesIn(0.5), 25u);

    struct Case {
        const char* how;
        std::function<void()> hide;
        // Has to undo hide completely, since the cases run one after another on the same views.
        std::function<void()> show;
    };
    const Case cases[] = {
        {"moved out of its clipping page",
         [&] {
             // The halo now starts at y 270 in a page 200 high. On the screen that is 370, still
             // within the window, so clipping alone hides it.
             dot->setCenter({160, 300});
         },
         [&] {
             dot->setCenter({110, 60});
         }},
        {"its page off the screen",
         [&] {
             // The page is 200 high, so its top lands at 800, below the window's bottom edge at
             // 568.
             page->setCenter({160, 900});
         },
         [&] {
             page->setCenter({160, 200});
         }},
        {"its page hidden", [&] { page->setHidden(true); }, [&] { page->setHidden(false); }},
        {"its page transparent", [&] { page->setAlpha(0); }, [&] { page->setAlpha(1); }},
        {"its view taken off the window, as under another screen", [&] { dot->removeFromSuperview(); },
         [&] { page->addSubview(dot); }},
    };
    for (const Case& c : cases) {
        c.hide();
        host->wait(0.1);  // the frame that shows it gone
        EXPECT_EQ(framesIn(10), 0u) << c.how;
        // No frames is not enough: the animator itself has to stop ticking, or it would keep the
        // run loop busy for nothing.
        EXPECT_FALSE(Animator::shared().isTicking()) << c.how;
        c.show();
        // Nothing restarts the halo by hand; showing the view again has to bring the pulse back.
        EXPECT_GE(framesIn(0.5), 25u) << c.how;
    }
}

}  // namespace
