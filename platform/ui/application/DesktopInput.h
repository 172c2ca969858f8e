#pragma once
#include "platform/ui/view/Geometry.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace platform {

class View;

// What a desktop's mouse wheel and back key do, for both hosts: fingers have no gesture for them.

// Scrolls the front-most view under a point of the screen that can move its content by `delta` points
// (an inner view that cannot move that way passes the wheel to the one around it); a vertical wheel over
// content that scrolls only sideways moves it sideways. False when nothing moved.
bool scrollWheelAt(Point screenPoint, Point delta);
// Zooms the front-most zoomable view under the point about it, `steps` notches (positive zooms in).
bool zoomWheelAt(Point screenPoint, double steps);
// Taps the front-most back target a finger could reach (see View::setBackTarget): the top screen's back
// button, or the close button or backdrop of a pop-up over it. False when none shows.
bool pressBackKey();
// The files dropped on the window in one drag, in the order the desktop lists them, go together to the
// screen that takes files, if one shows (the picture chooser does), or else to the front-most view that
// takes files and that a finger could reach (a form with free photo slots); a taker says whether it took
// them. An empty taker takes nothing, and no taker takes an empty drop.
using DroppedFilesTaker = std::function<bool(const std::vector<std::filesystem::path>&)>;
void setDroppedFilesTaker(DroppedFilesTaker taker);
// The view's taker lives as long as the view.
void setDroppedFilesTaker(View& view, DroppedFilesTaker taker);
bool dropFiles(const std::vector<std::filesystem::path>& files);

}  // namespace platform
