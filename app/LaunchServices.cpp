/*
 * Binds the launch's calls to the platform's speech, push and map clients.
 */
#include "app/LaunchServices.h"

#include "platform/services/map/MapManager.h"
#include "platform/services/push/PushClient.h"
#include "platform/services/speech/SpeechUtility.h"

#include <memory>

LaunchServices LaunchServices::platformServices() {
    // Designated initialisers have to follow the order in which the struct declares its members.
    // The map closure holds its manager by shared_ptr, so copies of this struct go on starting the
    // same manager.
    return {
        .createSpeechUtility = platform::SpeechUtility::createUtility,
        .registerForRemoteNotificationTypes = platform::PushClient::registerForRemoteNotificationTypes,
        .setupPushWithOptions = platform::PushClient::setupWithOption,
        .setTagsAndAlias = [](const std::set<std::string>& tags,
                              const std::string& alias) { platform::PushClient::setTags(tags, alias); },
        // The map's manager lives as long as the launch's clients, so as long as the app's delegate.
        .startMapManager = [manager = std::make_shared<platform::MapManager>()](
                               const std::string& accessKey) { return manager->start(accessKey); },
    };
}
