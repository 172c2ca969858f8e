#include "app/LaunchServices.h"

#include "platform/services/map/MapManager.h"
#include "platform/ui/Application.h"

LaunchServices LaunchServices::platformServices() {
    return {
        .createSpeechUtility = [](const std::string&) {},
        .registerForRemoteNotificationTypes =
            [](unsigned types) { platform::Application::shared().registerForRemoteNotifications(types); },
        .setupPushWithOptions = [](const platform::Json&) {},
        .setTagsAndAlias = [](const std::set<std::string>&, const std::string&) {},
        // The map's manager lives as long as the launch's clients, so as long as the app's delegate.
        .startMapManager = [manager = std::make_shared<platform::MapManager>()](
                               const std::string& accessKey) { return manager->start(accessKey); },
    };
}
