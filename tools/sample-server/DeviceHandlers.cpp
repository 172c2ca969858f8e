#include "tools/sample-server/DeviceHandlers.h"

#include "tools/sample-server/SampleServer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace sampleserver {

namespace {

// Ids are handed out in order of first registration, from a base that makes them look like ids.
class DeviceRegistry {
public:
    std::string idFor(const std::string& deviceUID) {
        std::lock_guard lock(mutex_);
        const auto [entry, added] = ids_.try_emplace(deviceUID, std::to_string(kFirstID + ids_.size()));
        return entry->second;
    }

private:
    static constexpr size_t kFirstID = 1001;
    std::mutex mutex_;
    std::map<std::string, std::string> ids_;
};

// The three registrations answer with the device's id; none of them works without a "deviceuid".
Answer registration(DeviceRegistry& registry, const Request& request) {
    const std::optional<std::string> deviceUID = request.field("deviceuid");
    if (!deviceUID || deviceUID->empty()) return Answer::refused("缺少设备标识");
    return Answer::ok(platform::Json::object({{"totaldeviceid", registry.idFor(*deviceUID)}}));
}

}  // namespace

void registerDeviceHandlers(SampleServer& server) {
    const auto registry = std::make_shared<DeviceRegistry>();
    for (const char* path : {"device/deviceRegister", "device/iosDeviceRegister", "device/iosUpdateUser"}) {
        server.handle(path, [registry](const Request& request) { return registration(*registry, request); });
    }
    server.handle("device/iosPushRegister", [](const Request& request) {
        if (!request.field("deviceuid")) return Answer::refused("缺少设备标识");
        return Answer::ok(platform::Json::object());
    });
}

}  // namespace sampleserver
