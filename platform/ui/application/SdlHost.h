#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;

namespace platform {

class Window;

class Image;

// Shows the screen in a desktop window and plays a phone for a desktop user. The mouse is fingers: the
// left button is one finger; with Ctrl held as it goes down, a second finger mirrors it around the
// window's centre, for pinching. The wheel scrolls what is under the pointer and, with Ctrl, zooms it;
// Escape and the mouse's back button go back. Typed text, an input method's phrases included, goes to the
// keyboard, so to the first responder, with the usual editing keys and the desktop's clipboard; no keyboard
// is drawn over the screen while the host runs, so nothing makes room for one. Between
// events the main run loop runs on whatever clock it has (the app gives it the real one), and a frame is
// drawn only after something ran that may have changed the screen. Without a
// display, and unless SDL_VIDEODRIVER names another driver, SDL's offscreen video driver runs it unseen.
class SdlHost {
public:
    static constexpr double kPreferredScale = 2;  // window pixels per point where the display has room

    // The largest scale, in quarter steps up to kPreferredScale, at which a screen of this many points
    // fits a display area of this many pixels; never below a quarter.
    static double scaleFitting(double screenPoints, double usablePixels);

    // Whether a window opened now would be seen: the environment names an X or Wayland display, or
    // chooses a video driver (SDL_VIDEODRIVER) itself. Without, open() runs the screen unseen.
    static bool hasDisplay();

    // Shows the root window (key and visible) and opens the desktop window with the first frame, at the
    // given scale or else the one that fits the display's usable height; null when SDL cannot.
    static std::unique_ptr<SdlHost> open(std::shared_ptr<Window> root, const std::string& title,
                                         std::optional<double> scale = std::nullopt);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    double scale() const;  // window pixels per point
    void setIcon(const Image& icon);

    // Handles events and runs the loop until the desktop window is closed or quit() is called.
    void run();
    void quit() { quitting_ = true; }
    // One turn: sleeps until an event, a posted task or the next timer (at most waitMilliseconds), then
    // runs what is ready and draws a frame only if any of it ran. False once the host is quitting.
    bool runOnce(int waitMilliseconds);
    // Draws the screen now and shows it; false when drawing or showing fails.
    bool renderFrame();
    // Frames drawn so far: an idle screen adds none.
    std::uint64_t framesDrawn() const;
    // A pixel of what the window shows (0xAARRGGBB), read back from it; none when it cannot be read.
    std::optional<std::uint32_t> shownPixel(int x, int y) const;

private:
    struct Desktop;
    SdlHost(std::shared_ptr<Window> root, std::unique_ptr<Desktop> desktop);
    // Each sleeps up to the time, reads the events that came and says whether any may change the screen.
    bool waitForEvents(int sleepMilliseconds);
    bool sleepAndReadEvents(int sleepMilliseconds);
    bool handleEvent(const SDL_Event& event);

    std::shared_ptr<Window> root_;
    std::unique_ptr<Desktop> desktop_;
    bool quitting_ = false;
};

}  // namespace platform
