#pragma once
#include <optional>
#include <string_view>

namespace platform {

// The command-line options of every program that shows the screen on a host, so that they mean the
// same in each: `--script FILE` plays a host script headless instead of opening a window, `--scale N`
// forces the window's pixels per point, and `--height POINTS` runs on a screen that tall.
struct HostOptions {
    static constexpr const char* kUsage = "[--script FILE] [--height POINTS] [--scale N]";

    enum class Taken { NotOurs, Taken, BadValue };

    // Takes one option and its value if it is one of the host's.
    Taken take(std::string_view option, const char* value);
    // Sizes the main screen as asked; false when the asked height cannot be.
    bool applyScreenHeight() const;

    const char* scriptPath = nullptr;  // a program argument, which lives as long as the program
    std::optional<double> scale;
    std::optional<double> screenHeight;
};

}  // namespace platform
