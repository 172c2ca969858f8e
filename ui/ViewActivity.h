#pragma once
#include <memory>

namespace platform {
class ActivityIndicatorView;
class View;
}  // namespace platform

// A busy spinner that any view can show in its middle. The spinner is made on first use (grey, hidden
// while stopped, not resized with the view) and kept for the life of the view.

std::shared_ptr<platform::ActivityIndicatorView> actView(platform::View& view);
// For dark backgrounds.
void confiActWhiteStyle(platform::View& view);
// Puts the spinner in the middle of the view, on top of its children, and starts it.
void startAct(platform::View& view);
// Stops the spinner and takes it off the view.
void stopAct(platform::View& view);
