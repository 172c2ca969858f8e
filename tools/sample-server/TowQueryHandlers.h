#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sampleserver {

class SampleServer;

// The "tuoche" module. "fetchCaptchaImage" draws a captcha picture (Base64 text in "data"."image")
// and opens a cookie session for it, closing the one the client came with; "query" answers the towed
// vehicle's records (an empty list for a plate never towed) only within an open session and with the
// text its picture shows, in any letter case. Both write their status "ok" in lower case, as the tow service
// does.
void registerTowQueryHandlers(SampleServer& server);

inline constexpr const char* kCaptchaCookie = "towcaptcha";
// The four characters the captcha picture of a session shows.
std::string captchaTextFor(std::string_view session);
// The text of the newest captcha picture drawn, as a person reads it off the screen.
std::string newestCaptchaText();

// A towed vehicle's plate: the number (the city's plate prefix and five characters) and its type code.
struct TowedPlate {
    std::string number;
    std::string type;
};
// Each towed plate once; the first has two records, the others one.
std::vector<TowedPlate> towedPlates();

}  // namespace sampleserver
