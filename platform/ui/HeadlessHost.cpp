/*
 * Drives the app's windows from code: gestures go to the touch driver, keys to the shared keyboard
 * and time to the main run loop. Gestures, text searches and screen shots lay out the windows
 * first, so they meet views at their current places. Waiting goes through step(), as does settling
 * on a virtual clock; with frames on, a step also draws the screen if the loop's activity count
 * changed.
 */
#include "platform/ui/HeadlessHost.h"

#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/RenderSurface.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStack.h"

#include <algorithm>
#include <system_error>

namespace platform {

namespace {

constexpr double kFrameStep = 1.0 / 60;
constexpr double kInvisibleAlpha = 0.01;

// The phone lays views out before it hit-tests or draws them; so does the host.
void layOutWindows() {
    for (Window* window : WindowStack::shared().windows()) window->layoutIfNeeded();
}

bool isShown(const View& view) {
    // The comparison is strict, so a view at exactly 0.01 alpha already counts as invisible.
    return !view.isHidden() && view.alpha() > kInvisibleAlpha;
}

// The text a view shows of its own: a label's text or a button's title.
bool showsText(const View& view, std::string_view text) {
    if (const auto* label = dynamic_cast<const Label*>(&view)) return label->text() == text;
    if (const auto* button = dynamic_cast<const Button*>(&view)) return button->currentTitle() == text;
    return false;
}

// Front-most first: later subviews cover earlier ones, and a view covers nothing of its subviews.
const View* frontMostText(const View& view, std::string_view text) {
    // Stopping here skips the subviews too: nothing inside a hidden or transparent view is found,
    // whatever its own settings.
    if (!isShown(view)) return nullptr;
    const auto& subviews = view.subviews();
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
        if (const View* found = frontMostText(**subview, text)) return found;
    }
    return showsText(view, text) ? &view : nullptr;
}

}  // namespace

HeadlessHost::HeadlessHost(std::shared_ptr<Window> root) : root_(std::move(root)) {
    if (root_) root_->makeKeyAndVisible();
}

// Defined here because destroying frame_ needs the complete RenderSurface type, which the header
// only declares.
HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::tap(Point point) {
    layOutWindows();
    return driver_.tap(point);
}

bool HeadlessHost::doubleTap(Point point) {
    layOutWindows();
    return driver_.doubleTap(point);
}

bool HeadlessHost::longPress(Point point, double seconds) {
    layOutWindows();
    return driver_.longPress(point, seconds);
}

bool HeadlessHost::drag(Point from, Point to, double seconds) {
    layOutWindows();
    return driver_.drag(from, to, seconds);
}

bool HeadlessHost::pinch(Point centre, double fromDistance, double toDistance, double seconds) {
    layOutWindows();
    return driver_.pinch(centre, fromDistance, toDistance, seconds);
}

bool HeadlessHost::type(std::string_view text) {
    return Keyboard::shared().typeText(text);
}

bool HeadlessHost::pressBackspace() {
    return Keyboard::shared().pressBackspace();
}

void HeadlessHost::wait(double seconds) {
    if (!drawsFrames_) return step(seconds);
    // The last step is cut to the time left: waiting 0.04 seconds takes two steps of 1/60 and one
    // of about 0.0067.
    for (double waited = 0; waited < seconds; waited += kFrameStep)
        step(std::min(kFrameStep, seconds - waited));
}

void HeadlessHost::step(double seconds) {
    RunLoop& loop = RunLoop::main();
    if (drawsFrames_) Animator::shared().resumeIfShown();  // the test may have moved things by hand
    // Read before the clock moves, so that the comparison after the run covers what this step ran.
    const std::uint64_t activityBefore = loop.activityCount();
    if (loop.isVirtual()) {
        loop.advance(seconds);
    } else {
        // The condition never holds, so the time limit is what ends the run.
        loop.runUntil([] { return false; }, seconds);
    }
    if (drawsFrames_) drawFrameIfAnythingRan(activityBefore);
}

void HeadlessHost::drawFrameIfAnythingRan(std::uint64_t activityBefore) {
    if (RunLoop::main().activityCount() == activityBefore) return;
    layOutWindows();
    // The surface is created at the first frame and reused by later ones.
    if (!frame_) frame_ = RenderSurface::create(Screen::mainBounds().size, kShotScale);
    if (frame_) Renderer::renderScreen(*frame_);
    ++framesDrawn_;
}

bool HeadlessHost::settle() {
    Animator& animator = Animator::shared();
    RunLoop& loop = RunLoop::main();
    if (!loop.isVirtual()) {
        return loop.runUntil([&] { return !animator.hasRunningAnimations(); }, kSettleLimit);
    }
    // The animations are checked before the limit, so one that ends in the last step allowed still
    // counts as settled, and with none running no time passes.
    for (double waited = 0; animator.hasRunningAnimations(); waited += kFrameStep) {
        if (waited >= kSettleLimit) return false;
        step(kFrameStep);
    }
    return true;
}

bool HeadlessHost::shot(const std::filesystem::path& path) const {
    layOutWindows();
    // A shot draws on a surface of its own, so it neither touches frame_ nor adds to the frame
    // count.
    const auto surface = RenderSurface::create(Screen::mainBounds().size, kShotScale);
    if (!surface) return false;
    Renderer::renderScreen(*surface);
    const auto png = surface->pngData();
    if (!png) return false;
    std::error_code ignored;  // a folder that cannot be made fails the write below
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    return writeFileAtomically(path, *png);
}

std::optional<Point> HeadlessHost::findText(std::string_view text) const {
    layOutWindows();
    const auto windows = WindowStack::shared().windows();
    // Windows are searched from the last in the stack to the first, and the first match ends the
    // search.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (const View* shown = frontMostText(**window, text)) {
            // The centre is converted in two stages, from the view to its window and then from the
            // window to the screen, so the result can be passed straight to tap().
            return (*window)->convertPointToScreen(
                shown->convertPointToView(shown->bounds().center(), nullptr));
        }
    }
    return std::nullopt;
}

}  // namespace platform
