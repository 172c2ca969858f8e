#pragma once
#include <string>

namespace platform {

// What the busy sign does to the screen under it: nothing (touches go through), block touches, or block
// them and dim the screen.
enum class ProgressHUDMask { None, Clear, Black };

// The one busy sign of the app: a dark rounded box in the middle of the screen, above every window, with a
// spinner and an optional status text; or a tick or cross with a text that goes away by itself.
class ProgressHUD {
public:
    static constexpr double kResultDuration = 1.5;  // seconds a success or error stays up

    static void show(ProgressHUDMask mask = ProgressHUDMask::None) { showWithStatus({}, mask); }
    static void showWithStatus(std::string status, ProgressHUDMask mask = ProgressHUDMask::None);
    static void showSuccessWithStatus(std::string status, ProgressHUDMask mask = ProgressHUDMask::None);
    static void showErrorWithStatus(std::string status, ProgressHUDMask mask = ProgressHUDMask::None);
    static void dismiss();

    static bool isVisible();
    static std::string status();  // the text shown, empty when hidden
    static ProgressHUDMask mask();
};

}  // namespace platform
