#include "platform/ui/application/SdlHost.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/application/DesktopInput.h"
#include "platform/ui/application/FrameDamage.h"
#include "platform/ui/application/PulseBackdrop.h"
#include "platform/ui/application/SdlWindowPicture.h"
#include "platform/ui/application/SdlX11EventWait.h"
#include "platform/ui/application/SdlX11Window.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/draw/StatusBarDrawing.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/Pasteboard.h"
#include "platform/ui/touch/TouchDispatcher.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/StatusBar.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr int kFirstFinger = 1;
constexpr int kMirrorFinger = 2;
constexpr const char* kOffscreenDriver = "offscreen";
// The longest the host sleeps with nothing to do: timers wake it when they fall due, tasks posted from
// other threads (network answers, decoded pictures) through a wake-up event.
constexpr int kLongestSleepMilliseconds = 1000;
// Where the host sleeps outside SDL's wait, SDL still reads its events this often when none came: its
// pump also keeps the screen saver away.
constexpr Uint64 kLongestPumpIntervalMilliseconds = 1000;
// How often SDL's own wait lets the run loop look at the descriptors it watches.
constexpr int kDescriptorLookMilliseconds = 5;

constexpr double kWheelStep = 40;            // points the content moves per notch of the wheel
constexpr double kScaleStep = 0.25;          // window scales come in quarters, so text stays crisp
constexpr int kWindowDecorationPixels = 40;  // a title bar and borders the window manager adds

Point mirrored(Point point) {
    const Point centre = Screen::mainBounds().center();
    return {2 * centre.x - point.x, 2 * centre.y - point.y};
}

struct KeyBinding {
    SDL_Keycode key;
    bool control;
    EditingKey editing;
};

constexpr KeyBinding kEditingKeys[] = {
    {SDLK_LEFT, false, EditingKey::Left},     {SDLK_RIGHT, false, EditingKey::Right},
    {SDLK_UP, false, EditingKey::Up},         {SDLK_DOWN, false, EditingKey::Down},
    {SDLK_HOME, false, EditingKey::Home},     {SDLK_END, false, EditingKey::End},
    {SDLK_DELETE, false, EditingKey::Delete}, {SDLK_a, true, EditingKey::SelectAll},
    {SDLK_c, true, EditingKey::Copy},         {SDLK_x, true, EditingKey::Cut},
    {SDLK_v, true, EditingKey::Paste},
};

std::optional<EditingKey> editingKeyOf(SDL_Keycode key, bool control) {
    for (const KeyBinding& binding : kEditingKeys) {
        if (binding.key == key && binding.control == control) return binding.editing;
    }
    return std::nullopt;
}

// Return, Backspace and the editing keys come as key presses, not as text; Escape goes back.
void pressKey(const SDL_Keysym& keysym) {
    const SDL_Keycode key = keysym.sym;
    Keyboard& keyboard = Keyboard::shared();
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) keyboard.pressReturn();
    if (key == SDLK_BACKSPACE) keyboard.pressBackspace();
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) pressBackKey();
    if (const auto editing = editingKeyOf(key, (keysym.mod & KMOD_CTRL) != 0))
        keyboard.pressEditingKey(*editing, (keysym.mod & KMOD_SHIFT) != 0);
}

// The pasteboard reads and writes the desktop's clipboard while the host runs.
void connectClipboard() {
    Pasteboard::general().setStore({
        .read =
            [] {
                char* text = SDL_GetClipboardText();
                std::string copied = text ? text : "";
                SDL_free(text);
                return copied;
            },
        .write = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
    });
}

// Without a display the screen runs unseen on the offscreen driver. Classic SDL 2 tries it last by
// itself; SDL 3 behind sdl2-compat only when it is named.
bool startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the environment's SDL_VIDEODRIVER too
    if (chosen && *chosen) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, kOffscreenDriver);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool isOffscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, kOffscreenDriver) == 0;
}

// The scale that fits the display's usable height; offscreen there is no display to fit.
double chosenScale(std::optional<double> forced) {
    if (forced) return *forced;
    SDL_Rect usable;
    if (isOffscreen() || SDL_GetDisplayUsableBounds(0, &usable) != 0) return SdlHost::kPreferredScale;
    return SdlHost::scaleFitting(Screen::mainBounds().height(), usable.h - kWindowDecorationPixels);
}

// SDL wants straight alpha; images keep theirs premultiplied.
std::vector<std::uint32_t> straightAlpha(const Image& image) {
    std::vector<std::uint32_t> pixels = image.pixels();
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 0 || alpha == 255) continue;
        const auto channel = [&](int shift) {
            return std::min(255u, ((pixel >> shift) & 0xFF) * 255 / alpha);
        };
        pixel = (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
    return pixels;
}

}  // namespace

// The SDL side of the host: its objects, the frame being drawn and the fingers the mouse plays.
struct SdlHost::Desktop {
    SDL_Window* window = nullptr;
    std::unique_ptr<RenderSurface> surface;
    std::unique_ptr<SdlWindowPicture> picture;   // shows the surface in the window
    std::unique_ptr<SdlX11EventWait> eventWait;  // on X11, the sleep between turns
    Uint64 pumpedAt = 0;                         // SDL_GetTicks64 when SDL last read events
    double scale = kPreferredScale;
    bool needsFrame = true;
    bool needsWholeFrame = true;  // an event changed the screen, not only pulses and marks
    bool clockDue = false;        // the status bar's clock shows another minute
    FrameDamage damage;
    PulseBackdrop backdrop;  // under a lone pulse, for frames in which nothing else changed
    std::uint64_t framesDrawn = 0;
    double clockTurnsAt = 0;  // when the status bar's clock shows another minute, on the loop's clock
    Uint32 wakeEvent = 0;     // pushed when a task is posted to the main run loop
    std::atomic<bool> wakePending = false;
    bool pinching = false;
    Point pointer;                                    // where the mouse last was, in points
    std::vector<std::filesystem::path> droppedFiles;  // of the drag being dropped
    bool dropUnderWay = false;                        // its files are still coming

    ~Desktop() {
        Pasteboard::general().setStore({});
        picture.reset();
        eventWait.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // The window stays hidden until it has its first frame, so it never shows black.
    bool open(const std::string& title, std::optional<double> forcedScale) {
        if (!startVideo()) return false;
        scale = chosenScale(forcedScale);
        surface = RenderSurface::create(Screen::mainBounds().size, scale);
        if (!surface) return false;
        const int width = surface->pixelWidth();
        const int height = surface->pixelHeight();
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
        picture = SdlWindowPicture::create(window, *surface);
        if (!picture) return false;
        setX11WindowProperties(window, title);
        SDL_StartTextInput();
        connectClipboard();
        eventWait = SdlX11EventWait::create(window);
        wakeEvent = SDL_RegisterEvents(1);
        return wakeEvent != Uint32(-1);
    }

    // Thread-safe: one wake-up at a time is enough to end SDL's wait (the X11 wait is the run loop's own).
    void wake() {
        if (wakePending.exchange(true)) return;
        SDL_Event event{};
        event.type = wakeEvent;
        SDL_PushEvent(&event);
    }

    // What changed since the last frame: only what pulses and marked changes cover, and the status bar
    // when its clock turned, when nothing else ran (FrameDamage); otherwise anything may have (none).
    std::optional<Rect> dirtyArea() const {
        if (needsWholeFrame) return std::nullopt;
        const std::optional<Rect> area = damage.area();
        if (!area || !clockDue) return area;
        return area->isEmpty() ? StatusBar::frame() : area->unionWith(StatusBar::frame());
    }

    // Draws the screen, or only what changed of it over the last frame, and shows it. The whole frame
    // shows one instant, the one the changed area was worked out for.
    bool drawFrame(bool whole) {
        Animator& animator = Animator::shared();
        animator.beginFrame();
        const std::optional<Rect> dirty = whole ? std::nullopt : dirtyArea();
        const bool pulsesOnly = dirty && damage.isPulsesOnly() && !clockDue;
        if (!dirty || clockDue) clockTurnsAt = RunLoop::main().now() + secondsUntilStatusBarClockTurns();
        needsFrame = needsWholeFrame = clockDue = false;
        damage.frameDrawn();
        if (dirty && dirty->isEmpty()) {  // nothing that shows changed
            animator.endFrame();
            return true;
        }
        ++framesDrawn;
        WindowStack::shared().layOutWindows();
        if (!pulsesOnly || !backdrop.drawPulseFrame(*surface, *dirty)) {
            backdrop.forget();
            Renderer::renderScreen(*surface, dirty);
        }
        animator.endFrame();
        if (!dirty) return picture->showWhole();
        // Only the pixels a partial frame drew go to the window, which keeps the rest from the last frame:
        // a pulse then costs its own area, not the window's.
        const auto pixels = surface->pixelsCovering(*dirty);
        return !pixels || picture->showPart(*pixels);
    }

    // The one change nothing runs for: the status bar's clock turning to the next minute.
    double secondsUntilClockTurns() const {
        if (StatusBar::isHidden()) return std::numeric_limits<double>::infinity();
        return clockTurnsAt - RunLoop::main().now();
    }

    // Until the next timer falls due or the clock turns, within the caller's limit.
    int sleepMilliseconds(int limit) const {
        const double until =
            std::min(RunLoop::main().secondsUntilNextTimer(), secondsUntilClockTurns()) * 1000;
        return int(std::clamp(std::ceil(until), 0.0, double(std::max(limit, 0))));
    }

    Point screenPoint(int x, int y) const { return picture->pointAt(x, y); }

    void press(Point point) {
        WindowStack::shared().layOutWindows();
        TouchDispatcher& dispatcher = TouchDispatcher::shared();
        pinching = (SDL_GetModState() & KMOD_CTRL) != 0;
        dispatcher.touchDown(kFirstFinger, point);
        if (pinching) dispatcher.touchDown(kMirrorFinger, mirrored(point));
    }

    void move(Point point) const {
        TouchDispatcher& dispatcher = TouchDispatcher::shared();
        dispatcher.touchMove(kFirstFinger, point);
        if (pinching) dispatcher.touchMove(kMirrorFinger, mirrored(point));
    }

    void lift(Point point) {
        TouchDispatcher& dispatcher = TouchDispatcher::shared();
        dispatcher.touchUp(kFirstFinger, point);
        if (pinching) dispatcher.touchUp(kMirrorFinger, mirrored(point));
        pinching = false;
    }

    // Away from the user scrolls up, as a desktop does; Ctrl turns it into zooming about the pointer.
    void turnWheel(const SDL_MouseWheelEvent& wheel) const {
        const double flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        const double across = wheel.preciseX * flip;
        const double along = wheel.preciseY * flip;
        WindowStack::shared().layOutWindows();
        if (SDL_GetModState() & KMOD_CTRL) {
            zoomWheelAt(pointer, along);
        } else {
            scrollWheelAt(pointer, {across * kWheelStep, -along * kWheelStep});
        }
    }

    // The files of one drag come between its begin and complete events and go on together; a file that
    // comes without them goes with the others read in the same turn.
    void dropGatheredFiles() {
        if (dropUnderWay || droppedFiles.empty()) return;
        WindowStack::shared().layOutWindows();
        dropFiles(std::exchange(droppedFiles, {}));
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
                pointer = screenPoint(event.button.x, event.button.y);
                if (event.button.button == SDL_BUTTON_LEFT) press(pointer);
                if (event.button.button == SDL_BUTTON_X1) pressBackKey();  // the mouse's back button
                break;
            case SDL_MOUSEMOTION:
                pointer = screenPoint(event.motion.x, event.motion.y);
                if (event.motion.state & SDL_BUTTON_LMASK) move(pointer);
                break;
            case SDL_MOUSEBUTTONUP:
                pointer = screenPoint(event.button.x, event.button.y);
                if (event.button.button == SDL_BUTTON_LEFT) lift(pointer);
                break;
            case SDL_MOUSEWHEEL:
                turnWheel(event.wheel);
                break;
            case SDL_TEXTINPUT:
                Keyboard::shared().pasteText(event.text.text);  // an input method's phrase is one edit
                break;
            case SDL_KEYDOWN:
                pressKey(event.key.keysym);
                break;
            case SDL_DROPBEGIN:
                dropUnderWay = true;
                break;
            case SDL_DROPFILE:
                if (event.drop.file) droppedFiles.emplace_back(event.drop.file);
                SDL_free(event.drop.file);
                break;
            case SDL_DROPTEXT:  // no text is taken, but SDL leaves it to us to free
                SDL_free(event.drop.file);
                break;
            case SDL_DROPCOMPLETE:
                dropUnderWay = false;
                dropGatheredFiles();
                break;
            default:
                break;
        }
    }
};

double SdlHost::scaleFitting(double screenPoints, double usablePixels) {
    if (!(screenPoints > 0) || !(usablePixels > 0)) return kScaleStep;
    const double fitting = std::floor(usablePixels / screenPoints / kScaleStep) * kScaleStep;
    return std::clamp(fitting, kScaleStep, kPreferredScale);
}

bool SdlHost::hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

std::unique_ptr<SdlHost> SdlHost::open(std::shared_ptr<Window> root, const std::string& title,
                                       std::optional<double> scale) {
    auto desktop = std::make_unique<Desktop>();
    if (!desktop->open(title, scale)) return nullptr;
    auto host = std::unique_ptr<SdlHost>(new SdlHost(std::move(root), std::move(desktop)));
    host->renderFrame();
    SDL_ShowWindow(host->desktop_->window);
    host->desktop_->picture->showWhole();  // what was sent before the window was mapped is not kept
    return host;
}

SdlHost::SdlHost(std::shared_ptr<Window> root, std::unique_ptr<Desktop> desktop)
    : root_(std::move(root)), desktop_(std::move(desktop)) {
    if (root_) root_->makeKeyAndVisible();
    Keyboard::shared().setOnScreen(false);
    Animator::shared().onFrame = [desktop = desktop_.get()] { desktop->needsFrame = true; };
    if (!desktop_->eventWait)
        RunLoop::main().setPostObserver([desktop = desktop_.get()] { desktop->wake(); });
}

SdlHost::~SdlHost() {
    Keyboard::shared().setOnScreen(true);
    RunLoop::main().setPostObserver(nullptr);
    Animator::shared().onFrame = nullptr;
    TouchDispatcher::shared().reset();
}

double SdlHost::scale() const {
    return desktop_->scale;
}

void SdlHost::setIcon(const Image& icon) {
    std::vector<std::uint32_t> pixels = straightAlpha(icon);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.width(), icon.height(), 32,
                                                              icon.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(desktop_->window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

void SdlHost::run() {
    quitting_ = false;
    while (runOnce(kLongestSleepMilliseconds)) {
    }
}

bool SdlHost::runOnce(int waitMilliseconds) {
    const int sleep = desktop_->needsFrame ? 0 : desktop_->sleepMilliseconds(waitMilliseconds);
    const bool touched = desktop_->eventWait ? sleepAndReadEvents(sleep) : waitForEvents(sleep);
    // Views change only on this thread, in answer to an event, a task or a timer: a turn in which none ran
    // leaves the screen as it was, and the host draws nothing.
    const bool ran = RunLoop::main().runUntilIdle();
    if (touched || ran) desktop_->needsFrame = true;
    // A scroll or a closed screen may bring a pulse back into sight, or take it out.
    if (touched || (ran && !desktop_->damage.isPulsesOnly())) Animator::shared().resumeIfShown();
    if (touched) desktop_->needsFrame = desktop_->needsWholeFrame = true;
    if (desktop_->secondsUntilClockTurns() <= 0) desktop_->needsFrame = desktop_->clockDue = true;
    if (desktop_->needsFrame) desktop_->drawFrame(false);
    return !quitting_;
}

// SDL's own wait: the wake-up comes as an event in its queue. It cannot watch the run loop's
// descriptors, so while any is watched (a transfer under way) the loop looks at them every few
// milliseconds.
bool SdlHost::waitForEvents(int sleepMilliseconds) {
    if (RunLoop::main().watchesDescriptors())
        sleepMilliseconds = std::min(sleepMilliseconds, kDescriptorLookMilliseconds);
    SDL_Event event;
    bool touched = false;
    for (bool has = SDL_WaitEventTimeout(&event, sleepMilliseconds); has; has = SDL_PollEvent(&event)) {
        if (event.type == desktop_->wakeEvent) {
            desktop_->wakePending = false;
            continue;
        }
        touched |= handleEvent(event);
    }
    desktop_->dropGatheredFiles();
    return touched;
}

// A turn woken by a timer or a task reads no events: only one in which X sent something, or now and then.
bool SdlHost::sleepAndReadEvents(int sleepMilliseconds) {
    const bool sent = desktop_->eventWait->wait(sleepMilliseconds);
    desktop_->wakePending = false;
    const Uint64 now = SDL_GetTicks64();
    if (!sent && now - desktop_->pumpedAt < kLongestPumpIntervalMilliseconds) return false;
    desktop_->pumpedAt = now;
    bool touched = false;
    for (SDL_Event event; SDL_PollEvent(&event);) touched |= handleEvent(event);
    desktop_->dropGatheredFiles();
    return touched;
}

// True when the event may change the screen: a pointer passing over the window without a button down
// changes nothing.
bool SdlHost::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) quitting_ = true;
    desktop_->handle(event);
    return !(event.type == SDL_MOUSEMOTION && !(event.motion.state & SDL_BUTTON_LMASK));
}

bool SdlHost::renderFrame() {
    return desktop_->drawFrame(true);
}

std::uint64_t SdlHost::framesDrawn() const {
    return desktop_->framesDrawn;
}

std::optional<std::uint32_t> SdlHost::shownPixel(int x, int y) const {
    return desktop_->picture->shownPixel(x, y);
}

}  // namespace platform
