#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/HaloLayer.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/HostScript.h"
#include "platform/ui/application/SdlHost.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/touch/LongPressGestureRecognizer.h"
#include "platform/ui/touch/PinchGestureRecognizer.h"
#include "platform/ui/touch/SwipeGestureRecognizer.h"
#include "platform/ui/touch/TapGestureRecognizer.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace platform;

namespace {

constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;

// A white screen with a red button at (100, 200, 120, 40): its centre is (160, 220) on the screen.
class HostTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>();
        window->setBackgroundColor({1, 1, 1, 1});
        button = std::make_shared<Button>(Rect::make(100, 200, 120, 40));
        button->setBackgroundColor({1, 0, 0, 1});
        button->addTarget(this, ControlEventTouchUpInside, [this](Control&) { ++touchUpInside; });
        window->addSubview(button);
        host = std::make_unique<HeadlessHost>(window);
    }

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

// No display and no video driver named, as on a build machine, for as long as it lives.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
            ::unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (const auto& [name, value] : saved_) ::setenv(name, value.c_str(), 1);
    }
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

private:
    std::vector<std::pair<const char*, std::string>> saved_;
};

// A dot at 30, 50 (20 points across) with a pulsing halo of radius 20 about its middle.
std::shared_ptr<HaloLayer> addHaloDot(Window& window) {
    auto dot = std::make_shared<View>(Rect::make(30, 50, 20, 20));
    window.addSubview(dot);
    auto halo = std::make_shared<HaloLayer>();
    halo->setRadius(20);
    halo->setPosition({10, 10});
    dot->layer().addSublayer(halo);
    return halo;
}

std::unique_ptr<SdlHost> openWithoutDisplay(std::shared_ptr<Window> window,
                                            std::optional<double> scale = std::nullopt) {
    const NoDisplay noDisplay;
    return SdlHost::open(std::move(window), "traffic", scale);
}

void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void pushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// The mouse goes somewhere first, as it does before a wheel turns under it.
void pushWheelAt(int x, int y, float notches) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = notches;
    wheel.wheel.y = int(notches);
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
}

// The keyboard's notifications, by name, while it lives.
struct KeyboardNotes {
    KeyboardNotes() {
        for (const char* name : {KeyboardWillShowNotification, KeyboardDidShowNotification,
                                 KeyboardWillHideNotification, KeyboardDidHideNotification})
            NotificationCenter::defaultCenter().addObserver(
                this, name, [this](const Notification& note) { posted.push_back(note.name); });
    }
    ~KeyboardNotes() { NotificationCenter::defaultCenter().removeObserver(this); }
    KeyboardNotes(const KeyboardNotes&) = delete;
    KeyboardNotes& operator=(const KeyboardNotes&) = delete;

    std::vector<std::string> posted;
};

TEST(SdlHostScale, TheLargestQuarterStepThatFitsUpToTwo) {
    struct Case {
        double usablePixels;
        double scale;
    };
    const Case cases[] = {{1400, 2}, {1136, 2},  {1040, 1.75}, {1000, 1.75}, {700, 1},
                          {600, 1},  {400, 0.5}, {100, 0.25},  {0, 0.25},    {-5, 0.25}};
    for (const auto& [usable, scale] : cases) EXPECT_EQ(SdlHost::scaleFitting(568, usable), scale) << usable;
}

TEST_F(HostTest, SdlHostStartsOffscreenAndShowsTheScreen) {
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    EXPECT_TRUE(sdl->runOnce(0));  // draws the first frame
    EXPECT_EQ(sdl->shownPixel(320, 440), kOpaqueRed);
    EXPECT_EQ(sdl->shownPixel(20, 20), 0xFFFFFFFFu);
    EXPECT_FALSE(sdl->shownPixel(640, 0));

    button->setBackgroundColor({0, 0, 1, 1});
    EXPECT_TRUE(sdl->renderFrame());
    EXPECT_EQ(sdl->shownPixel(320, 440), 0xFF0000FFu);
    sdl->quit();
    EXPECT_FALSE(sdl->runOnce(0));
}

TEST_F(HostTest, SdlHostTakesAScaleAndDrawsAtIt) {
    auto sdl = openWithoutDisplay(window, 1);
    ASSERT_TRUE(sdl);
    EXPECT_EQ(sdl->scale(), 1);
    EXPECT_EQ(sdl->shownPixel(160, 220), kOpaqueRed);  // the first frame is there as the window opens
    EXPECT_FALSE(sdl->shownPixel(320, 0));
    // A click lands on the point under it at this scale.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 160;
    click.button.y = 220;
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    click.type = SDL_MOUSEBUTTONUP;
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(touchUpInside, 1);
}

// An input method hands over a whole phrase as one text event; Return and Backspace come as keys.
TEST_F(HostTest, SdlHostTypesIntoTheFirstResponder) {
    auto textView = std::make_shared<TextView>(Rect::make(10, 300, 300, 100));
    window->addSubview(textView);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    ASSERT_TRUE(textView->becomeFirstResponder());
    pushText("交通");
    pushKey(SDLK_RETURN);
    pushText("警察");
    pushText("A");
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_BACKSPACE);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(textView->text(), "交通\n警");
}

// The desktop types from the computer's keyboard: while its host runs no keyboard comes up, announces
// itself or takes room, and once it closes the keyboard over the screen is back for the headless host.
TEST_F(HostTest, SdlHostShowsNoKeyboardSoNothingMakesRoomForOne) {
    auto field = std::make_shared<TextField>(Rect::make(10, 300, 300, 40));
    window->addSubview(field);
    KeyboardNotes notes;
    Keyboard& keyboard = Keyboard::shared();
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(keyboard.visibleHeight(), Keyboard::kHeight);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    EXPECT_FALSE(keyboard.isOnScreen());
    EXPECT_FALSE(keyboard.isVisible());  // the one that was up goes down with the desktop's start
    ASSERT_TRUE(field->resignFirstResponder());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_FALSE(keyboard.isVisible());
    EXPECT_EQ(keyboard.visibleHeight(), 0);
    ASSERT_TRUE(field->resignFirstResponder());
    sdl.reset();
    EXPECT_TRUE(keyboard.isOnScreen());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(keyboard.visibleHeight(), Keyboard::kHeight);
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(notes.posted,
              (std::vector<std::string>{"KeyboardWillShow", "KeyboardDidShow", "KeyboardWillHide",
                                        "KeyboardDidHide", "KeyboardWillShow", "KeyboardDidShow",
                                        "KeyboardWillHide", "KeyboardDidHide"}));
}

// The editing keys with the desktop's clipboard, the wheel under the pointer and Escape, as SDL brings them.
TEST_F(HostTest, SdlHostEditsWithTheClipboardScrollsAndGoesBack) {
    auto textView = std::make_shared<TextView>(Rect::make(10, 300, 300, 100));
    window->addSubview(textView);
    button->setBackTarget(true);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    ASSERT_TRUE(textView->becomeFirstResponder());
    pushText("交通警察");
    pushKey(SDLK_LEFT);
    pushKey(SDLK_LEFT, KMOD_LSHIFT);
    pushKey(SDLK_x, KMOD_LCTRL);
    pushKey(SDLK_HOME);
    pushKey(SDLK_v, KMOD_LCTRL);
    pushKey(SDLK_END);
    pushKey(SDLK_DELETE);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(textView->text(), "警交通察");
    char* clipboard = SDL_GetClipboardText();
    EXPECT_STREQ(clipboard, "警");
    SDL_free(clipboard);

    for (int line = 0; line < 20; ++line) pushText("行\n");
    EXPECT_TRUE(sdl->runOnce(0));
    const double scrolled = textView->textOffset();
    EXPECT_GT(scrolled, 0);            // down with the caret
    pushWheelAt(2 * 160, 2 * 350, 1);  // away from the user: back up towards the top
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_LT(textView->textOffset(), scrolled);

    pushKey(SDLK_ESCAPE);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(touchUpInside, 1);
}

// The screen is drawn only after something ran: a task, a timer or an event. A task posted from another
// thread wakes the host from a sleep that would otherwise last the whole minute.
TEST_F(HostTest, SdlHostDrawsOnlyAfterSomethingRan) {
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_GE(sdl->framesDrawn(), 1u);
    for (int turn = 0; turn < 3; ++turn) sdl->runOnce(0);  // the window's own first events
    const std::uint64_t shown = sdl->framesDrawn();
    for (int turn = 0; turn < 5; ++turn) EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(sdl->framesDrawn(), shown);

    std::thread([&] { RunLoop::main().post([&] { button->setBackgroundColor({0, 0, 1, 1}); }); }).join();
    EXPECT_TRUE(sdl->runOnce(60000));
    EXPECT_EQ(sdl->framesDrawn(), shown + 1);
    EXPECT_EQ(sdl->shownPixel(320, 440), 0xFF0000FFu);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(sdl->framesDrawn(), shown + 1);
}

// A pulse changes no model value: a turn in which only its frame steps ran draws again the area the halo
// covers and nothing else, the same pixels there as a whole frame.
TEST_F(HostTest, SdlHostRedrawsOnlyWhatAPulseCovers) {
    addHaloDot(*window);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    ASSERT_EQ(sdl->scale(), 2);
    for (int turn = 0; turn < 4; ++turn) sdl->runOnce(0);  // the window's own first events

    button->setBackgroundColor({0, 0, 1, 1});  // behind the host's back: only a whole frame shows it
    const auto frames = sdl->framesDrawn();
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(sdl->framesDrawn(), frames + 1);
    EXPECT_EQ(sdl->shownPixel(320, 440), 0xFFFF0000u) << "outside the halo nothing was drawn";
    const auto pulsed = sdl->shownPixel(80, 120);
    EXPECT_NE(pulsed, 0xFFFFFFFFu) << "the halo's centre";

    EXPECT_TRUE(sdl->renderFrame());
    EXPECT_EQ(sdl->shownPixel(320, 440), 0xFF0000FFu);
    EXPECT_EQ(sdl->shownPixel(80, 120), pulsed);
}

// A caret's blink changes nothing else on the screen: the frame it brings draws again only the box the
// caret covers, and the box where it was last drawn when it has moved since.
TEST_F(HostTest, ACaretsBlinkRedrawsOnlyTheCaret) {
    auto textView = std::make_shared<TextView>(Rect::make(20, 60, 280, 100));
    window->addSubview(textView);
    ASSERT_TRUE(textView->becomeFirstResponder());
    ASSERT_TRUE(host->settle());  // the keyboard is up
    const auto caretOnScreen = [&] {
        const Rect caret = textView->caretRect();
        const double width = TextInputView::kCaretWidth;
        return textView->convertRectToView(
            Rect::make(caret.minX() - width / 2, caret.minY(), width, caret.height()), nullptr);
    };
    const auto blinkFrameArea = [&] {
        const auto frames = host->framesDrawn();
        host->wait(TextInputView::kCaretBlinkInterval);
        EXPECT_EQ(host->framesDrawn(), frames + 1) << "one frame a blink";
        return host->lastFrameArea().value_or(Rect::make(0, 0, 320, 568));
    };
    host->setDrawsFrames(true);
    host->wait(TextInputView::kCaretBlinkInterval / 4);  // the blinks then fall mid-way through each wait
    const Rect atStart = caretOnScreen();
    ASSERT_FALSE(atStart.isEmpty());
    EXPECT_EQ(blinkFrameArea(), atStart) << "shown";
    EXPECT_EQ(blinkFrameArea(), atStart) << "hidden";

    textView->setText("交通警察");  // behind the host's back, as a stalled frame would leave it
    const Rect atEnd = caretOnScreen();
    ASSERT_GT(atEnd.minX(), atStart.maxX());
    EXPECT_EQ(blinkFrameArea(), atStart.unionWith(atEnd)) << "shown, and gone from its old place";
    EXPECT_EQ(blinkFrameArea(), atEnd) << "hidden";

    textView->resignFirstResponder();
    ASSERT_TRUE(host->settle());  // the keyboard goes
    const auto frames = host->framesDrawn();
    host->wait(2 * TextInputView::kCaretBlinkInterval);
    EXPECT_EQ(host->framesDrawn(), frames) << "no blink once the editing ends";
}

// Frames of a pulse redraw only where the halo was last drawn and where it is now: through whole pulses,
// the wrap from the largest faded circle to the smallest included, the window shows what a whole frame
// would, while most frames redraw much less than the halo's largest box.
TEST_F(HostTest, PulseFramesLeaveNoTraceAndRedrawOnlyWhereTheHaloWas) {
    const auto halo = addHaloDot(*window);
    halo->setPulseDuration(1);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    ASSERT_EQ(sdl->scale(), 2);
    for (int turn = 0; turn < 4; ++turn) sdl->runOnce(0);  // the window's own first events
    const auto whole = RenderSurface::create(Screen::mainBounds().size, sdl->scale());
    ASSERT_TRUE(whole);
    const auto wholePixel = [&](int x, int y) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, whole->data() + std::ptrdiff_t(y) * whole->stride() + std::ptrdiff_t(x) * 4, 4);
        return pixel;
    };

    constexpr int kFrames = int(2.5 / Animator::kPulseFrameInterval + 0.5);  // two and a half pulses
    int smallAreas = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        RunLoop::main().advance(Animator::kPulseFrameInterval);
        const auto area = Animator::shared().pulseArea();
        ASSERT_TRUE(area) << "frame " << frame;
        if (area->size.width * area->size.height < 0.5 * 40 * 40) ++smallAreas;
        ASSERT_TRUE(sdl->runOnce(0));
        Renderer::renderScreen(*whole);
        for (int y = 70; y < 170; ++y) {
            for (int x = 30; x < 130; ++x)
                ASSERT_EQ(sdl->shownPixel(x, y), wholePixel(x, y))
                    << "frame " << frame << " at " << x << "," << y;
        }
    }
    EXPECT_GT(smallAreas, kFrames / 3) << "small circles redraw a small area";
}

// Where the window shows something else than a whole frame drawn now would, within the box of window
// pixels; empty when it shows the same.
std::string firstDifference(const SdlHost& sdl, int left, int top, int right, int bottom) {
    const auto whole = RenderSurface::create(Screen::mainBounds().size, sdl.scale());
    if (!whole) return "no surface for the whole frame";
    Renderer::renderScreen(*whole);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const auto shown = sdl.shownPixel(x, y);
            if (!shown || *shown != whole->pixel(x, y)) {
                std::ostringstream where;
                where << "at " << x << "," << y << ": shown " << std::hex << shown.value_or(0) << ", whole "
                      << whole->pixel(x, y);
                return where.str();
            }
        }
    }
    return "";
}

// Frames of a lone pulse draw it over the pixels kept from under it, and put back the steps of its cycle
// drawn before: whatever else changes, under the halo, over it, around it or the halo's own place, the
// pulse frames after it still show what a whole frame would, through more than a whole cycle, also where
// the halo cannot be drawn apart (a fading page around it, a second pulse).
TEST_F(HostTest, PulseFramesOverKeptPixelsShowEveryChangeAroundTheHalo) {
    auto page = std::make_shared<View>(Rect::make(0, 20, 320, 200));
    page->setClipsToBounds(true);
    window->addSubview(page);
    auto under = std::make_shared<View>(Rect::make(10, 10, 60, 60));
    under->setBackgroundColor({0, 0.6, 0, 1});
    page->addSubview(under);
    auto dot = std::make_shared<View>(Rect::make(30, 30, 20, 20));
    page->addSubview(dot);
    auto halo = std::make_shared<HaloLayer>();
    halo->setRadius(25);
    halo->setPosition({10, 10});
    halo->setPulseDuration(1);
    dot->layer().addSublayer(halo);
    auto over = std::make_shared<View>(Rect::make(35, 5, 40, 30));
    over->setBackgroundColor({0.2, 0.2, 0.8, 0.6});
    page->addSubview(over);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    ASSERT_EQ(sdl->scale(), 2);
    for (int turn = 0; turn < 4; ++turn) sdl->runOnce(0);  // the window's own first events

    std::shared_ptr<HaloLayer> second;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing but the pulse", [] {}},
        {"the view under the halo",
         [&] {
             under->setBackgroundColor({0.9, 0.5, 0, 1});
         }},
        {"the view over the halo", [&] { over->setFrame(Rect::make(20, 40, 50, 20)); }},
        {"the halo's dot moved",
         [&] {
             dot->setCenter({70, 60});
         }},
        {"the page fading", [&] { page->setAlpha(0.5); }},
        {"a second pulse",
         [&] {
             second = std::make_shared<HaloLayer>();
             second->setRadius(15);
             second->setPosition({200, 100});
             page->layer().addSublayer(second);
         }},
    };
    // A pulse and a half, so the steps kept in the first pulse are put back.
    constexpr int kFramesAfterEachChange = int(1.5 / Animator::kPulseFrameInterval + 0.5);
    for (const Case& c : cases) {
        RunLoop::main().post(c.change);
        for (int frame = 0; frame < kFramesAfterEachChange; ++frame) {
            RunLoop::main().advance(Animator::kPulseFrameInterval);
            ASSERT_TRUE(sdl->runOnce(0));
            ASSERT_EQ(firstDifference(*sdl, 0, 40, 320, 300), "") << c.what << ", frame " << frame;
        }
    }
}

// A pulsing halo keeps the frames coming only while some of it can be seen.
TEST_F(HostTest, APulseDrawsFramesOnlyWhileItCanBeSeen) {
    auto page = std::make_shared<View>(Rect::make(0, 100, 320, 200));
    page->setClipsToBounds(true);
    window->addSubview(page);
    auto dot = std::make_shared<View>(Rect::make(100, 50, 20, 20));
    page->addSubview(dot);
    auto halo = std::make_shared<HaloLayer>();
    halo->setRadius(30);
    halo->setPosition({10, 10});
    dot->layer().addSublayer(halo);
    host->setDrawsFrames(true);
    // Half a second of a pulse's frames, less one for the timer's phase.
    constexpr auto kPulseFramesInHalfASecond = std::uint64_t(0.5 / Animator::kPulseFrameInterval + 0.5) - 1;
    const auto framesIn = [&](double seconds) {
        const auto before = host->framesDrawn();
        host->wait(seconds);
        return host->framesDrawn() - before;
    };
    EXPECT_GE(framesIn(0.5), kPulseFramesInHalfASecond);

    struct Case {
        const char* how;
        std::function<void()> hide;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"moved out of its clipping page",
         [&] {
             dot->setCenter({160, 300});
         },
         [&] {
             dot->setCenter({110, 60});
         }},
        {"its page off the screen",
         [&] {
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
        EXPECT_FALSE(Animator::shared().isTicking()) << c.how;
        c.show();
        EXPECT_GE(framesIn(0.5), kPulseFramesInHalfASecond) << c.how;
    }
}

// The desktop host looks again whether a pulse can be seen only after something besides its frame steps
// ran: a task that takes the halo out of sight stops the frames, one that brings it back starts them.
TEST_F(HostTest, SdlHostStopsAndResumesAPulseThatTasksMoveOutOfSightAndBack) {
    const auto halo = addHaloDot(*window);
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    const auto ticksAfterTurns = [&] {
        for (int turn = 0; turn < 10; ++turn) {
            sdl->runOnce(0);  // runs what was posted
            RunLoop::main().advance(Animator::kPulseFrameInterval);
        }
        return Animator::shared().isTicking();
    };
    ASSERT_TRUE(ticksAfterTurns());
    const auto dot = halo->superlayer();
    ASSERT_NE(dot, nullptr);
    RunLoop::main().post([&] { dot->setPosition({160, 2000}); });
    EXPECT_FALSE(ticksAfterTurns()) << "off the screen";
    const auto frames = sdl->framesDrawn();
    EXPECT_FALSE(ticksAfterTurns());
    EXPECT_EQ(sdl->framesDrawn(), frames) << "no frames while it cannot be seen";
    RunLoop::main().post([&] { dot->setPosition({40, 60}); });
    EXPECT_TRUE(ticksAfterTurns()) << "back on the screen";
}

// Pulses change slowly and draw at a third of the display's rate; a view animation beside them draws at
// the full rate for as long as it runs.
TEST_F(HostTest, PulsesAloneDrawAtAThirdOfTheRateOfAViewAnimation) {
    auto halo = std::make_shared<HaloLayer>();
    halo->setRadius(30);
    halo->setPosition({160, 100});
    window->layer().addSublayer(halo);
    host->setDrawsFrames(true);
    const auto framesIn = [&](double seconds) {
        const auto before = host->framesDrawn();
        host->wait(seconds);
        return double(host->framesDrawn() - before);
    };
    EXPECT_NEAR(framesIn(0.5), 10, 1) << "the pulse alone";
    ViewAnimation::animate(0.5, [&] { button->setAlpha(0.5); });
    EXPECT_NEAR(framesIn(0.5), 30, 1) << "a view animation beside it";
    EXPECT_NEAR(framesIn(0.5), 10, 1) << "the pulse alone again";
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

}  // namespace
