#pragma once
#include "platform/ui/application/FrameDamage.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // A text a user sees and the part of the screen it shows in.
    struct ShownText {
        std::string text;
        Rect frame;
    };

    // Shows the root window (key and visible), if any, and keeps it while the host lives.
    explicit HeadlessHost(std::shared_ptr<Window> root);
    ~HeadlessHost();
    Window* root() const { return root_.get(); }

    // Fingers on the screen; false when nothing on the screen took the finger.
    bool tap(Point point);
    bool doubleTap(Point point);
    // A desktop's double click: two taps that reach the app in one frame, as the desktop host hands on
    // the presses it read in one turn, with nothing run and no time passing between them. False when
    // nothing took either.
    bool doubleClick(Point point);
    bool longPress(Point point, double seconds);
    bool press(Point point);  // held down until release()
    bool release();
    bool drag(Point from, Point to, double seconds);
    bool pinch(Point centre, double fromDistance, double toDistance, double seconds);

    // Keys of the on-screen keyboard into the first responder, one character a key ("\n" is Return);
    // false when nothing is first responder.
    bool type(std::string_view text);
    bool pressBackspace();
    bool pressEditingKey(EditingKey key, bool shift = false);

    // A desktop's mouse wheel at a point (see DesktopInput) and its Escape key; false when nothing took
    // them.
    bool scrollWheel(Point point, Point delta);
    bool zoomWheel(Point point, double steps);
    bool pressEscape();
    // Files dropped on the window in one drag (see DesktopInput), or one file alone; false when nothing
    // took them.
    bool dropFiles(const std::vector<std::filesystem::path>& files);
    bool dropFile(const std::filesystem::path& file) { return dropFiles({file}); }

    void wait(double seconds);
    // Runs the clock until no view animation runs; false when one still runs after kSettleLimit seconds.
    bool settle();
    // Lays the screen out, lets the background work it and the app started (decoding, scaling, PendingWork
    // and what setWorkUnderWay names) finish and runs what it hands back to the main thread, however long
    // that takes on the wall clock; false when work keeps coming after many rounds or outlasts
    // kWorkUnderWayLimit.
    [[nodiscard]] bool finishBackgroundWork();
    // Work finishBackgroundWork waits for that this layer cannot see, such as network transfers: the
    // predicate holds while some is under way. Empty for none.
    void setWorkUnderWay(std::function<bool()> underWay) { workUnderWay_ = std::move(underWay); }
    static constexpr double kWorkUnderWayLimit = 60;  // wall seconds, a transfer's own time limit
    // Runs the clock until the condition holds; false when it still fails after `seconds`.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition, double seconds);

    // With frames on, wait and settle move the clock a display frame at a time and draw the screen after
    // each step in which anything ran that may show (FrameDamage), as the desktop host does; framesDrawn()
    // counts those frames, not the one that shows the screen as it stands when frames are turned on.
    void setDrawsFrames(bool draws);
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // What the last frame drew again, in screen points, as the desktop host would (FrameDamage); none for
    // the whole screen.
    std::optional<Rect> lastFrameArea() const { return lastFrameArea_; }

    // The whole screen as a PNG; false when it cannot be written. Missing folders are made.
    bool shot(const std::filesystem::path& path) const;
    // What is on the screen: shown views, not hidden by an alpha near 0, at least partly inside the screen
    // and every clipping view around them. Points are the centres of the parts that show.
    // The front-most label, button, text field or text view showing exactly this text.
    std::optional<Point> findText(std::string_view text) const;
    // Where a person would tap that text: nothing while a list on the screen still moves (a finger on a
    // gliding list only stops it); the text where it shows, else in the front-most list that holds it
    // beyond its visible part, paged down to it; a text cut off at its list's edge is scrolled whole
    // into view first.
    std::optional<Point> reachText(std::string_view text);
    // The index-th (from 0) view of this class ("TextField", "HomeBtnItemView"), top to bottom and then
    // left to right.
    std::optional<Point> findView(std::string_view className, size_t index = 0) const;
    // Every text on the screen, back to front.
    std::vector<ShownText> visibleTexts() const;

private:
    void step(double seconds);
    void drawFrameIfAnythingRan(std::uint64_t activityBefore);
    void renderFrame(std::optional<Rect> area);  // none for the whole screen

    std::shared_ptr<Window> root_;
    TouchDriver driver_;
    std::function<bool()> workUnderWay_;
    bool drawsFrames_ = false;
    std::uint64_t framesDrawn_ = 0;
    FrameDamage damage_;
    std::optional<Rect> lastFrameArea_;
    std::unique_ptr<RenderSurface> frame_;
};

}  // namespace platform
