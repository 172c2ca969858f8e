#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The application package's information values and the device it runs on, read from Info.json in the
// bundle resources. A value missing from the file stays absent.
struct BundleInfo {
    std::optional<std::string> displayName;       // "CFBundleDisplayName"
    std::optional<std::string> shortVersion;      // "CFBundleShortVersionString"
    std::optional<std::string> version;           // "CFBundleVersion"
    std::optional<std::string> executableName;    // "CFBundleExecutable"
    std::optional<std::string> bundleIdentifier;  // "CFBundleIdentifier"
    std::string deviceModel = "iPhone";
    std::string systemVersion = "7.0";
    double screenScale = 2.0;
    double screenHeight = 568;  // "ScreenHeight" in points: 568 for a 4-inch phone, 480 for a 3.5-inch one
    std::vector<std::string> preferredLanguages{"zh-Hans"};

    // Loaded once from the resources folder; tests may replace it.
    static const BundleInfo& main();
    static void setMain(BundleInfo info);
    static BundleInfo load();  // fresh from the resources folder
};

}  // namespace platform
