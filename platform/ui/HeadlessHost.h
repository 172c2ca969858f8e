#pragma once
#include "platform/ui/Geometry.h"
#include "platform/ui/TouchDriver.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

class RenderSurface;
class Window;

// Runs the app without a screen: fingers, typing, time and pictures of the screen on demand, for tests
// and for scripts (see HostScript). wait and settle use the main run loop's clock: the virtual one moves
// on at once, the real one runs for that long. Fingers are timed on the virtual clock (TouchDriver).
class HeadlessHost {
public:
    static constexpr double kShotScale = 2;     // pixels per point of a screen shot
    static constexpr double kSettleLimit = 30;  // seconds settle() waits at most

    // Shows the root window (key and visible), if any, and keeps it while the host lives.
    explicit HeadlessHost(std::shared_ptr<Window> root);
    ~HeadlessHost();
    Window* root() const { return root_.get(); }

    // Fingers on the screen; false when nothing on the screen took the finger.
    bool tap(Point point);
    bool doubleTap(Point point);
    bool longPress(Point point, double seconds);
    bool drag(Point from, Point to, double seconds);
    bool pinch(Point centre, double fromDistance, double toDistance, double seconds);

    // Keys of the on-screen keyboard into the first responder, one character a key ("\n" is Return);
    // false when nothing is first responder.
    bool type(std::string_view text);
    bool pressBackspace();

    void wait(double seconds);
    // Runs the clock until no view animation runs; false when one still runs after kSettleLimit seconds.
    bool settle();

    // With frames on, wait and settle move the clock a display frame at a time and draw the screen after
    // each step in which anything ran, as the desktop host does; framesDrawn() counts those frames.
    void setDrawsFrames(bool draws) { drawsFrames_ = draws; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }

    // The whole screen as a PNG; false when it cannot be written. Missing folders are made.
    bool shot(const std::filesystem::path& path) const;
    // The centre, on the screen, of the front-most visible label or button showing exactly this text.
    std::optional<Point> findText(std::string_view text) const;

private:
    void step(double seconds);
    void drawFrameIfAnythingRan(std::uint64_t activityBefore);

    std::shared_ptr<Window> root_;
    TouchDriver driver_;
    bool drawsFrames_ = false;
    std::uint64_t framesDrawn_ = 0;
    std::unique_ptr<RenderSurface> frame_;
};

}  // namespace platform
