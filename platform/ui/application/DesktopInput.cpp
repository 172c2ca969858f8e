#include "platform/ui/application/DesktopInput.h"

#include "platform/ui/touch/TouchDispatcher.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

#include <memory>
#include <optional>

namespace platform {
namespace {

constexpr int kBackKeyFinger = 90;  // a finger of its own, apart from the mouse's

// The wheel goes to the view under the pointer and then outwards until one takes it.
template <typename Takes>
bool offerOutwards(Point screenPoint, Takes takes) {
    for (View* view = WindowStack::shared().hitTest(screenPoint); view; view = view->superview()) {
        if (takes(*view)) return true;
    }
    return false;
}

Point pointIn(const View& view, Point screenPoint) {
    const Window* window = view.window();
    const Point inWindow = window ? window->convertPointFromScreen(screenPoint) : screenPoint;
    return view.convertPointFromView(inWindow, nullptr);
}

// Where a finger could tap the view itself: its centre, or else a corner of it that nothing covers. What
// lies on it is not it: a pop-up's backdrop shows only around the pop-up, a map's pins and callout are
// not the bare map.
std::optional<Point> reachablePoint(const View& view) {
    const Window* window = view.window();
    if (!window) return std::nullopt;
    const Rect box = view.bounds().insetBy(1, 1);
    for (const Point point : {box.center(), box.origin, Point{box.maxX(), box.minY()},
                              Point{box.minX(), box.maxY()}, Point{box.maxX(), box.maxY()}}) {
        const Point onScreen = window->convertPointToScreen(view.convertPointToView(point, nullptr));
        const View* hit = WindowStack::shared().hitTest(onScreen);
        if (hit == &view) return onScreen;
    }
    return std::nullopt;
}

// Where to tap the front-most back target inside the view; front-most first: later subviews cover
// earlier ones.
std::optional<Point> frontMostBackTarget(View& view) {
    const auto subviews = view.subviews();
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
        if (auto found = frontMostBackTarget(**subview)) return found;
    }
    return view.isBackTarget() ? reachablePoint(view) : std::nullopt;
}

DroppedFilesTaker& droppedFilesTaker() {
    static DroppedFilesTaker taker;
    return taker;
}

constexpr char kDroppedFilesTakerKey = 0;  // its address keys a view's taker

// A finger could reach the view: what lies under its centre is it or inside it. A view paged out of
// sight or under a pop-up is not there for a drop.
bool isReachable(const View& view) {
    const Window* window = view.window();
    if (!window) return false;
    const Point centre =
        window->convertPointToScreen(view.convertPointToView(view.bounds().center(), nullptr));
    const View* hit = WindowStack::shared().hitTest(centre);
    return hit && hit->isDescendantOfView(&view);
}

// Offers the files to the views inside this one that take files, front-most first.
bool offerDroppedFiles(View& view, const std::vector<std::filesystem::path>& files) {
    const auto subviews = view.subviews();
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
        if (offerDroppedFiles(**subview, files)) return true;
    }
    const auto taker = view.associatedObject<DroppedFilesTaker>(&kDroppedFilesTakerKey);
    return taker && *taker && isReachable(view) && (*taker)(files);
}

}  // namespace

bool scrollWheelAt(Point screenPoint, Point delta) {
    if (offerOutwards(screenPoint, [&](View& view) { return view.scrollByWheel(delta); })) return true;
    // A mouse has one wheel: over content that only pages sideways it turns the pages.
    if (delta.x != 0 || delta.y == 0) return false;
    return offerOutwards(screenPoint, [&](View& view) { return view.scrollByWheel({delta.y, 0}); });
}

bool zoomWheelAt(Point screenPoint, double steps) {
    return offerOutwards(screenPoint,
                         [&](View& view) { return view.zoomByWheel(pointIn(view, screenPoint), steps); });
}

bool pressBackKey() {
    const auto windows = WindowStack::shared().windows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (const auto point = frontMostBackTarget(**window)) {
            TouchDispatcher& dispatcher = TouchDispatcher::shared();
            return dispatcher.touchDown(kBackKeyFinger, *point) && dispatcher.touchUp(kBackKeyFinger, *point);
        }
    }
    return false;
}

void setDroppedFilesTaker(DroppedFilesTaker taker) {
    droppedFilesTaker() = std::move(taker);
}

void setDroppedFilesTaker(View& view, DroppedFilesTaker taker) {
    view.setAssociatedObject(&kDroppedFilesTakerKey,
                             taker ? std::make_shared<DroppedFilesTaker>(std::move(taker)) : nullptr);
}

bool dropFiles(const std::vector<std::filesystem::path>& files) {
    if (files.empty()) return false;
    const DroppedFilesTaker& taker = droppedFilesTaker();
    if (taker && taker(files)) return true;
    const auto windows = WindowStack::shared().windows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (offerDroppedFiles(**window, files)) return true;
    }
    return false;
}

}  // namespace platform
