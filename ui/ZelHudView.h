#pragma once
#include "platform/ui/view/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Label;
class Window;
}  // namespace platform

// The app's one toast: a small dark box with white text over everything, that hides itself 1.3 s after
// the last text. It sits in a window of its own that takes no touches, so the screen beneath stays usable.
class ZelHudView : public platform::View {
public:
    static constexpr double kShowSeconds = 1.3;  // from the last text to the start of the fade-out
    static constexpr double kFadeInSeconds = 0.3;
    static constexpr double kFadeOutSeconds = 0.5;
    static constexpr double kScale = 1.3;  // the box is shown at this size
    static constexpr double kWrapWidth =
        280;                                // on the screen; a wider text wraps and the box grows downwards
    static constexpr double kPadding = 10;  // box size over the text size
    static constexpr double kMinimumKeyboardHeight = 100;  // a shorter keyboard view is not a keyboard

    // Shows the text on the shared toast; callable from any thread.
    static void showWithStatus(std::string status);
    // The shared toast, made once on first use from whichever thread asks first.
    static std::shared_ptr<ZelHudView> sharedView();
    // Starts the shared toast's fade-out at once.
    static void dismiss();

    // Callable from any thread: the work is queued on the main queue, so texts show in the order sent.
    void setStatus(std::string status);
    // Fades the toast out; at the end of the fade it takes itself off the screen unless a newer text came.
    void fadeOut();
    // Places the box for the screen, the keyboard now showing and the control the toast answers.
    void positionHUD();
    void moveToPoint(platform::Point point, double rotateAngle);
    // The height of the on-screen keyboard, 0 when there is none.
    static double visibleKeyboardHeight();

    bool allowRemoveFlag() const { return allowRemoveFlag_; }
    // The parts, each made on first use: the window the toast shows in, the box and its text.
    platform::Window& overlayWindow();
    platform::View& hudView();
    platform::Label& stringLabel();

private:
    explicit ZelHudView(platform::Rect frame) : View(frame) {}
    void show(const std::string& status);
    void fadeIn();
    void sizeBoxToText(const std::string& status);
    void scheduleDismiss();
    void takeOffScreen();
    // The pager beside the answered control: its page dots, the pages they count, and the panel around
    // the control that holds them.
    struct PagerBeside {
        std::vector<platform::Rect> parts;
        std::optional<platform::Rect> panel;
    };
    static std::optional<platform::Rect> answeredControl();
    static std::optional<platform::Rect> editedField();
    static PagerBeside pagerBeside(const std::optional<platform::Rect>& control);

    bool allowRemoveFlag_ = false;
    std::shared_ptr<platform::Window> overlayWindow_;
    std::shared_ptr<platform::View> hudView_;
    std::shared_ptr<platform::Label> stringLabel_;
};
