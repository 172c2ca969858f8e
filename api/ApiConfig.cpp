/*
 * Keeps four server hosts, each settled on its first read or write and held for the rest of the
 * process unless a setter replaces it. Every public getter and setter picks its setting through an
 * accessor and goes through read or write, which share one mutex. Hosts are stored as given,
 * without any check of their form.
 */
#include "api/ApiConfig.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace {

// Neither default resolves: without a configured server the app reports itself off-line.
constexpr const char* kDefaultApiServerHost = "traffic-server.invalid:80";
constexpr const char* kDefaultTrafficTextServiceHost = "traffic-text.invalid:80";
constexpr const char* kDefaultViolationQueryHost = "violation-query.invalid:80";
constexpr const char* kDefaultVehicleOfficeHost = "vehicle-office.invalid:80";

struct HostSetting {
    const char* environmentName;
    const char* fallback;
    // Empty until the first read or write; after that the environment is no longer consulted for
    // this setting.
    std::optional<std::string> chosen;
};

std::mutex& settingsMutex() {
    // A function-local static is made on first use, so the hosts can be read even during the
    // static initialisation of other source files.
    static std::mutex mutex;
    return mutex;
}

HostSetting& apiServer() {
    static HostSetting setting{"TRAFFIC_SERVER_HOST", kDefaultApiServerHost, std::nullopt};
    return setting;
}

HostSetting& trafficTextService() {
    static HostSetting setting{"TRAFFIC_TEXT_SERVICE_HOST", kDefaultTrafficTextServiceHost, std::nullopt};
    return setting;
}

HostSetting& violationQuery() {
    static HostSetting setting{"TRAFFIC_VIOLATION_QUERY_HOST", kDefaultViolationQueryHost, std::nullopt};
    return setting;
}

HostSetting& vehicleOffice() {
    static HostSetting setting{"TRAFFIC_VEHICLE_OFFICE_HOST", kDefaultVehicleOfficeHost, std::nullopt};
    return setting;
}

// Returns a copy made under the lock, so a later write cannot change a string the caller already
// holds.
std::string read(HostSetting& setting) {
    std::lock_guard lock(settingsMutex());
    if (!setting.chosen) {
        const char* fromEnvironment = std::getenv(setting.environmentName);
        // An unset variable and one set to "" both lead to the fallback.
        setting.chosen = fromEnvironment && *fromEnvironment ? fromEnvironment : setting.fallback;
    }
    return *setting.chosen;
}

void write(HostSetting& setting, std::string host) {
    std::lock_guard lock(settingsMutex());
    // An empty host counts as chosen too and does not bring the fallback back.
    setting.chosen = std::move(host);
}

}  // namespace

std::string ApiServerHost() {
    return read(apiServer());
}

// Takes effect for a shared APIClient only before that client's first use, as it keeps the URL it
// was built with.
void setApiServerHost(std::string host) {
    write(apiServer(), std::move(host));
}

std::string TrafficTextServiceHost() {
    return read(trafficTextService());
}

void setTrafficTextServiceHost(std::string host) {
    write(trafficTextService(), std::move(host));
}

std::string ViolationQueryHost() {
    return read(violationQuery());
}

void setViolationQueryHost(std::string host) {
    write(violationQuery(), std::move(host));
}

std::string VehicleOfficeHost() {
    return read(vehicleOffice());
}

void setVehicleOfficeHost(std::string host) {
    write(vehicleOffice(), std::move(host));
}
