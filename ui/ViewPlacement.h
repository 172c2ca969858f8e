#pragma once
#include "platform/ui/view/Geometry.h"

#include <memory>

namespace platform {
class ScrollView;
class View;
}  // namespace platform

// Placing views by their centres, and filling a scroll view with one content view. A null child is
// ignored.

// The child keeps its size and goes on top, in the middle of the view.
void addSubviewAtCenter(platform::View& view, std::shared_ptr<platform::View> child);
// The middle of the view's frame, in its superview's coordinates.
platform::Point getCenterPoint(const platform::View& view);
// The child keeps its size and goes on top, centred on the point (in the view's coordinates).
void addSubViewAtPoint(platform::View& view, std::shared_ptr<platform::View> child, platform::Point point);
// Moves the view, size kept, so that its frame is centred on the point.
void moveAtPoint(platform::View& view, platform::Point point);
// The content goes to the scroll view's top left and the scroll view scrolls over exactly its size.
void attachScrollContentView(platform::ScrollView& scrollView, std::shared_ptr<platform::View> content);
