#pragma once
#include <optional>
#include <string>

namespace platform {

// The speech service's sign-in: the app hands it its parameters ("appid=<id>") once at launch, before
// either speech client is used.
class SpeechUtility {
public:
    static void createUtility(const std::string& parameters);
    // The app id of the last sign-in, if it named one.
    static std::optional<std::string> appID();
};

}  // namespace platform
