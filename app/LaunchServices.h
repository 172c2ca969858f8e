#pragma once
#include "platform/core/Json.h"

#include <functional>
#include <set>
#include <string>

// The outside clients the launch starts, in the calls it makes on them. The app runs on the platform's
// clients; a test hands in its own to see what the launch asked of them, and in which order.
struct LaunchServices {
    // The speech client's utility object, made from "appid=<id>"; the launch keeps nothing of it.
    std::function<void(const std::string& parameters)> createSpeechUtility;
    // Remote notifications of these kinds (RemoteNotificationType bits).
    std::function<void(unsigned types)> registerForRemoteNotificationTypes;
    std::function<void(const platform::Json& launchOptions)> setupPushWithOptions;
    std::function<void(const std::set<std::string>& tags, const std::string& alias)> setTagsAndAlias;
    // Starts the map component with its access key; false when it cannot start.
    std::function<bool(const std::string& accessKey)> startMapManager;

    static LaunchServices platformServices();
};
