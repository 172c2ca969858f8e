#include "app/LaunchServices.h"

#include "platform/ui/Application.h"

LaunchServices LaunchServices::platformServices() {
    return {
        .createSpeechUtility = [](const std::string&) {},
        .registerForRemoteNotificationTypes =
            [](unsigned types) { platform::Application::shared().registerForRemoteNotifications(types); },
        .setupPushWithOptions = [](const platform::Json&) {},
        .setTagsAndAlias = [](const std::set<std::string>&, const std::string&) {},
        .startMapManager = [](const std::string&) { return true; },
    };
}
