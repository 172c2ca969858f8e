#pragma once
#include "platform/ui/view/Geometry.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {
class ImageView;
class Label;
class Window;
}  // namespace platform

// A picture that enlarges when tapped: a copy of it grows into a full-screen dark overlay, with an
// optional caption under it, and a tap on the overlay shrinks it back onto the picture. The state lives
// with each picture.

inline constexpr double kExpandFocusDuration = 0.7;

// Told when each movement starts and ends; any may be empty.
struct ExpandFocusBlocks {
    std::function<void()> willExpandBlockAction;
    std::function<void()> ExpandCompletedBlockAction;
    std::function<void()> willUnExpandBlockAction;
    std::function<void()> unExpandCompletedBlockAction;
};

// Switches the effect on: taps on the picture enlarge it to `size` in the middle of the screen.
void addClickExpandFocusEffectWithTitle(platform::ImageView& view, std::optional<std::string> title,
                                        platform::Size size = {300, 300}, ExpandFocusBlocks blocks = {});
void addClickExpandFocusEffect(platform::ImageView& view);

// Expanding can be blocked and allowed again; allowed from the start.
void setExpandEnable(platform::ImageView& view, bool enable);
bool getEnable(const platform::ImageView& view);

// The picture's state: idle, expanding, expanded or shrinking.
bool beenExpanded(const platform::ImageView& view);
bool isExpandAnimating(const platform::ImageView& view);
// The overlay and what it holds; null until the effect is on.
platform::Window* expandOverlayWindow(const platform::ImageView& view);
platform::ImageView* expandedImgView(const platform::ImageView& view);
platform::Label* expandTitleLabel(const platform::ImageView& view);
