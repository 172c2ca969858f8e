// The desktop host: its window and scale, and the keyboard, clipboard, wheel and Escape as SDL brings them.

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/application/DesktopInput.h"
#include "platform/ui/application/SdlHost.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/text/Keyboard.h"
#include "tests/platform/ui/application/HostFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace platform;
using namespace hosttests;

namespace {

void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// A drop event; the host frees the file's name, as with SDL's own drops.
void pushDropEvent(Uint32 type, const char* file = nullptr) {
    SDL_Event event{};
    event.type = type;
    event.drop.file = file ? SDL_strdup(file) : nullptr;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void pushDrop(const char* file) {
    pushDropEvent(SDL_DROPFILE, file);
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

// A double click whose presses SDL hands over together reaches the app as two taps in one frame: what
// the first tap set going runs only after the second. The headless host's double click is the same.
TEST_F(HostTest, ADoubleClicksTwoTapsReachTheAppBeforeWhatTheFirstSetGoing) {
    std::vector<std::string> log;
    button->addTarget(&log, ControlEventTouchUpInside, [&log](Control&) {
        log.push_back("tap");
        RunLoop::main().post([&log] { log.push_back("ran"); });
    });
    const std::vector<std::string> oneFrame = {"tap", "tap", "ran", "ran"};
    EXPECT_TRUE(host->doubleClick({160, 220}));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(log, oneFrame) << "headless";

    log.clear();
    auto sdl = openWithoutDisplay(window, 1);
    ASSERT_TRUE(sdl);
    SDL_Event click{};
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 160;
    click.button.y = 220;
    for (Uint8 clicks = 1; clicks <= 2; ++clicks) {
        click.button.clicks = clicks;
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            click.type = type;
            ASSERT_EQ(SDL_PushEvent(&click), 1);
        }
    }
    EXPECT_TRUE(sdl->runOnce(0));
    EXPECT_EQ(log, oneFrame) << "desktop";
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

// A file dropped on the window goes to the view that takes files while a finger could reach it; a pop-up
// laid over that view keeps the drop from it. The files of one drag go together, as SDL lists them
// between the drag's begin and complete.
TEST_F(HostTest, SdlHostGivesTheFilesOfADragTogetherToTheViewThatTakesFilesInSight) {
    std::vector<std::vector<std::string>> drops;
    auto form = std::make_shared<View>(Rect::make(0, 300, 320, 200));
    window->addSubview(form);
    setDroppedFilesTaker(*form, [&drops](const std::vector<std::filesystem::path>& files) {
        drops.emplace_back(files.begin(), files.end());
        return true;
    });
    auto sdl = openWithoutDisplay(window);
    ASSERT_TRUE(sdl);
    pushDrop("/pictures/first.jpg");
    EXPECT_TRUE(sdl->runOnce(0));
    pushDropEvent(SDL_DROPBEGIN);
    for (const char* file : {"/pictures/a.jpg", "/pictures/b.jpg", "/pictures/c.jpg"}) pushDrop(file);
    pushDropEvent(SDL_DROPTEXT, "some dragged words");
    pushDropEvent(SDL_DROPCOMPLETE);
    EXPECT_TRUE(sdl->runOnce(0));
    window->addSubview(std::make_shared<View>(window->bounds()));
    pushDrop("/pictures/second.jpg");
    EXPECT_TRUE(sdl->runOnce(0));
    const std::vector<std::vector<std::string>> expected = {
        {"/pictures/first.jpg"}, {"/pictures/a.jpg", "/pictures/b.jpg", "/pictures/c.jpg"}};
    EXPECT_EQ(drops, expected);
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

}  // namespace
