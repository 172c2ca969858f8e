#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The command-line options of every program that shows the screen on a host, so that they mean the
// same in each: `--script FILE` plays a host script headless instead of opening a window, `--scale N`
// forces the window's pixels per point, and `--height POINTS` runs on the short (480) or the tall (568)
// screen. Each is taken once.
struct HostOptions {
    static constexpr const char* kUsage = "[--script FILE] [--height 480|568] [--scale N]";
    // The phone screens the app is laid out for.
    static constexpr double kShortScreenHeight = 480;
    static constexpr double kTallScreenHeight = 568;

    enum class Taken { NotOurs, Taken, BadValue, Repeated };

    // Takes one option and its value if it is one of the host's; a refused value is not kept.
    Taken take(std::string_view option, const char* value);
    // What a program says when it refuses an option, after its own name: "--height is given twice",
    // "--height 500: the screen is 480 or 568 points tall", "unknown option --size". Empty when taken.
    static std::string refusal(Taken taken, std::string_view option, std::string_view value);
    // Sizes the main screen as asked; false when the asked height cannot be.
    bool applyScreenHeight() const;

    const char* scriptPath = nullptr;  // a program argument, which lives as long as the program
    std::optional<double> scale;
    std::optional<double> screenHeight;
};

}  // namespace platform
