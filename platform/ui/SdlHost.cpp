#include "platform/ui/SdlHost.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/RenderSurface.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/StatusBarDrawing.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStack.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

constexpr int kFirstFinger = 1;
constexpr int kMirrorFinger = 2;
constexpr const char* kOffscreenDriver = "offscreen";
// The longest the host sleeps with nothing to do: timers wake it when they fall due, tasks posted from
// other threads (network answers, decoded pictures) through a wake-up event.
constexpr int kLongestSleepMilliseconds = 1000;

void layOutWindows() {
    for (Window* window : WindowStack::shared().windows()) window->layoutIfNeeded();
}

// With the renderer's logical size set, SDL reports the mouse in window pixels of the unscaled screen.
Point screenPoint(int x, int y) {
    return {double(x) / SdlHost::kScale, double(y) / SdlHost::kScale};
}

Point mirrored(Point point) {
    const Point centre = Screen::mainBounds().center();
    return {2 * centre.x - point.x, 2 * centre.y - point.y};
}

// Return and Backspace come as key presses, not as text.
void pressEditingKey(SDL_Keycode key) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) Keyboard::shared().pressReturn();
    if (key == SDLK_BACKSPACE) Keyboard::shared().pressBackspace();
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

}  // namespace

// The SDL side of the host: its objects, the frame being drawn and the fingers the mouse plays.
struct SdlHost::Desktop {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<RenderSurface> surface;
    bool needsFrame = true;
    std::uint64_t framesDrawn = 0;
    double clockTurnsAt = 0;  // when the status bar's clock shows another minute, on the loop's clock
    Uint32 wakeEvent = 0;     // pushed when a task is posted to the main run loop
    std::atomic<bool> wakePending = false;
    bool pinching = false;

    ~Desktop() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    bool open(const std::string& title) {
        const Size points = Screen::mainBounds().size;
        surface = RenderSurface::create(points, kScale);
        if (!surface || !startVideo()) return false;
        const int width = surface->pixelWidth();
        const int height = surface->pixelHeight();
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE);
        // Offscreen there is nothing to accelerate, and only the software renderer reads its pixels back;
        // without the hint SDL would still load the GL drivers for the window's own pixels.
        if (isOffscreen()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (window) renderer = SDL_CreateRenderer(window, -1, isOffscreen() ? SDL_RENDERER_SOFTWARE : 0);
        if (renderer) {
            SDL_RenderSetLogicalSize(renderer, width, height);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        width, height);
        }
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_StartTextInput();
        wakeEvent = SDL_RegisterEvents(1);
        return wakeEvent != Uint32(-1);
    }

    // Thread-safe: one wake-up event at a time is enough to end the host's sleep.
    void wake() {
        if (wakePending.exchange(true)) return;
        SDL_Event event{};
        event.type = wakeEvent;
        SDL_PushEvent(&event);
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

    void press(Point point) {
        layOutWindows();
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
};

std::unique_ptr<SdlHost> SdlHost::open(std::shared_ptr<Window> root, const std::string& title) {
    auto desktop = std::make_unique<Desktop>();
    if (!desktop->open(title)) return nullptr;
    return std::unique_ptr<SdlHost>(new SdlHost(std::move(root), std::move(desktop)));
}

SdlHost::SdlHost(std::shared_ptr<Window> root, std::unique_ptr<Desktop> desktop)
    : root_(std::move(root)), desktop_(std::move(desktop)) {
    if (root_) root_->makeKeyAndVisible();
    Animator::shared().onFrame = [desktop = desktop_.get()] { desktop->needsFrame = true; };
    RunLoop::main().setPostObserver([desktop = desktop_.get()] { desktop->wake(); });
}

SdlHost::~SdlHost() {
    RunLoop::main().setPostObserver(nullptr);
    Animator::shared().onFrame = nullptr;
    TouchDispatcher::shared().reset();
}

void SdlHost::run() {
    quitting_ = false;
    while (runOnce(kLongestSleepMilliseconds)) {
    }
}

bool SdlHost::runOnce(int waitMilliseconds) {
    SDL_Event event;
    const int sleep = desktop_->needsFrame ? 0 : desktop_->sleepMilliseconds(waitMilliseconds);
    bool touched = false;
    for (bool has = SDL_WaitEventTimeout(&event, sleep); has; has = SDL_PollEvent(&event)) {
        if (event.type == desktop_->wakeEvent) {
            desktop_->wakePending = false;
            continue;
        }
        // A pointer passing over the window without a button down changes nothing.
        const bool hovering = event.type == SDL_MOUSEMOTION && !(event.motion.state & SDL_BUTTON_LMASK);
        touched |= !hovering;
        switch (event.type) {
            case SDL_QUIT:
                quitting_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    desktop_->press(screenPoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.state & SDL_BUTTON_LMASK)
                    desktop_->move(screenPoint(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    desktop_->lift(screenPoint(event.button.x, event.button.y));
                break;
            case SDL_TEXTINPUT:
                Keyboard::shared().pasteText(event.text.text);  // an input method's phrase is one edit
                break;
            case SDL_KEYDOWN:
                pressEditingKey(event.key.keysym.sym);
                break;
            default:
                break;
        }
    }
    // Views change only on this thread, in answer to an event, a task or a timer: a turn in which none ran
    // leaves the screen as it was, and the host draws nothing.
    const bool ran = RunLoop::main().runUntilIdle();
    if (touched || ran) {
        desktop_->needsFrame = true;
        Animator::shared().resumeIfShown();  // a scroll or a closed screen may bring a pulse back into sight
    }
    if (desktop_->secondsUntilClockTurns() <= 0) desktop_->needsFrame = true;
    if (desktop_->needsFrame) renderFrame();
    return !quitting_;
}

bool SdlHost::renderFrame() {
    Desktop& desktop = *desktop_;
    desktop.needsFrame = false;
    ++desktop.framesDrawn;
    desktop.clockTurnsAt = RunLoop::main().now() + secondsUntilStatusBarClockTurns();
    layOutWindows();
    Renderer::renderScreen(*desktop.surface);
    if (SDL_UpdateTexture(desktop.texture, nullptr, desktop.surface->data(), desktop.surface->stride()) != 0)
        return false;
    if (SDL_RenderClear(desktop.renderer) != 0 ||
        SDL_RenderCopy(desktop.renderer, desktop.texture, nullptr, nullptr) != 0)
        return false;
    SDL_RenderPresent(desktop.renderer);
    return true;
}

std::uint64_t SdlHost::framesDrawn() const {
    return desktop_->framesDrawn;
}

std::optional<std::uint32_t> SdlHost::shownPixel(int x, int y) const {
    const RenderSurface& surface = *desktop_->surface;
    if (x < 0 || y < 0 || x >= surface.pixelWidth() || y >= surface.pixelHeight()) return std::nullopt;
    const SDL_Rect one{x, y, 1, 1};
    std::uint32_t pixel = 0;
    if (SDL_RenderReadPixels(desktop_->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel) != 0)
        return std::nullopt;
    return pixel;
}

}  // namespace platform
