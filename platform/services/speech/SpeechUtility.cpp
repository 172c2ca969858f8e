/*
 * Keeps one app id for the whole process, cut from the sign-in parameters.
 */
#include "platform/services/speech/SpeechUtility.h"

namespace platform {

namespace {

std::optional<std::string>& signedInAppID() {
    static std::optional<std::string> appID;
    return appID;
}

}  // namespace

void SpeechUtility::createUtility(const std::string& parameters) {
    constexpr std::string_view kAppIDKey = "appid=";
    const size_t start = parameters.find(kAppIDKey);
    if (start == std::string::npos) return;
    const size_t value = start + kAppIDKey.size();
    // The id ends at the next comma or the string's end: "appid=12,x=1" gives "12". Without the
    // key, the earlier id stays.
    signedInAppID() = parameters.substr(value, parameters.find(',', value) - value);
}

std::optional<std::string> SpeechUtility::appID() {
    return signedInAppID();
}

}  // namespace platform
