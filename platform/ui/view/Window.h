#pragma once
#include "platform/ui/view/View.h"

#include <memory>

namespace platform {

class ViewController;

// Stacking levels of windows: a higher level is always in front of a lower one.
inline constexpr double WindowLevelNormal = 0;
inline constexpr double WindowLevelStatusBar = 1000;
inline constexpr double WindowLevelAlert = 2000;

// The root of a view tree on the screen. Several windows can be shown at once, stacked by level; a new
// window covers the main screen and stays hidden until it is shown.
class Window : public View {
public:
    Window();
    explicit Window(Rect frame);  // in screen coordinates
    ~Window() override;

    double windowLevel() const { return level_; }
    void setWindowLevel(double level) { level_ = level; }

    // Shows the window on top of its level and makes it the one that takes typed text.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    void setHidden(bool hidden) override;  // showing a window brings it to the front of its level

    Point convertPointFromScreen(Point) const;  // into this window's coordinates
    Point convertPointToScreen(Point) const;

    // The controller whose view fills the window; setting one swaps the views, with appearance messages.
    ViewController* rootViewController() const { return rootViewController_.get(); }
    void setRootViewController(std::shared_ptr<ViewController> controller);

private:
    double level_ = WindowLevelNormal;
    std::shared_ptr<ViewController> rootViewController_;
};

}  // namespace platform
