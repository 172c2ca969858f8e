// Registering the device for push delivery and under a push client's id.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/ResultBuilders.h"

namespace {

// Holds the three values that all the registrations in this file send. Renaming a key here changes
// all three requests at once. The optionals are passed on unchecked, so an absent value is not
// refused here.
RequestParameters clientRegistration(const std::optional<std::string>& deviceUID,
                                     const std::optional<std::string>& clientID,
                                     const std::optional<std::string>& appName) {
    RequestParameters parameters;
    parameters.add("deviceuid", deviceUID).add("clientid", clientID).add("appname", appName);
    return parameters;
}

}  // namespace

// The twelve values share one type, so the compiler cannot notice two swapped arguments; check the
// order at each call. Badge, alert, sound and development are texts too, not numbers or flags.
void GetDatasAutual::registerDeviceWithDeviceUID(
    const std::optional<std::string>& deviceUID, const std::optional<std::string>& clientID,
    const std::optional<std::string>& appName, const std::optional<std::string>& appVersion,
    const std::optional<std::string>& deviceToken, const std::optional<std::string>& deviceName,
    const std::optional<std::string>& deviceModel, const std::optional<std::string>& deviceVersion,
    const std::optional<std::string>& pushBadge, const std::optional<std::string>& pushAlert,
    const std::optional<std::string>& pushSound, const std::optional<std::string>& development,
    AckCallbacks callbacks) {
    RequestParameters parameters = clientRegistration(deviceUID, clientID, appName);
    // Adds nine values to the three common ones. Each key must stay beside its own argument, since
    // this chain is the only link between the parameter names and the names on the wire.
    parameters.add("appversion", appVersion)
        .add("devicetoken", deviceToken)
        .add("devicename", deviceName)
        .add("devicemodel", deviceModel)
        .add("deviceversion", deviceVersion)
        .add("pushbadge", pushBadge)
        .add("pushalert", pushAlert)
        .add("pushsound", pushSound)
        .add("development", development);
    // The parameters are moved into the request and must not be used after this line. No reader is
    // passed, because the caller gets an acknowledgement only.
    ApiRequest::post({"index.php?/device/iosPushRegister", std::move(parameters)}, std::move(callbacks));
}

void GetDatasAutual::registerTotalDeviceWithDeviceUID(const std::optional<std::string>& deviceUID,
                                                      const std::optional<std::string>& clientID,
                                                      const std::optional<std::string>& appName,
                                                      JsonCallbacks callbacks) {
    // dataAsItCame builds no entity, so the caller has to check the shape of the JSON itself.
    ApiRequest::post(
        {"index.php?/device/iosDeviceRegister", clientRegistration(deviceUID, clientID, appName)},
        dataAsItCame, std::move(callbacks));
}

void GetDatasAutual::updateDeviceUserIDWithDeviceUID(const std::optional<std::string>& deviceUID,
                                                     const std::optional<std::string>& clientID,
                                                     const std::optional<std::string>& appName,
                                                     JsonCallbacks callbacks) {
    // The path is the only difference from the request above, so a wrong path here would repeat a
    // registration without any compile error.
    ApiRequest::post({"index.php?/device/iosUpdateUser", clientRegistration(deviceUID, clientID, appName)},
                     dataAsItCame, std::move(callbacks));
}
