#include "api/TrafficTextAnswer.h"

#include "model/GlobalFunction.h"

// The service's answer: {"TTResponse": {"Status": "200", "Traffic_Info": {"Availability": "1",
// "text": ...}}}; its status and availability count as texts, so 200 and "200" are the same.
void handTrafficText(const std::string& answer, const JsonCallbacks& callbacks) {
    const platform::Json response = platform::Json::parse(answer).value_or(platform::Json())["TTResponse"];
    const auto textOf = [](const platform::Json& value) {
        return value.isPresent() ? GlobalFunction::getSaveString(value) : std::string();
    };
    if (textOf(response["Status"]) != "200") {
        if (callbacks.failure) callbacks.failure(platform::Json());
    } else if (callbacks.completed) {
        const platform::Json& info = response["Traffic_Info"];
        if (textOf(info["Availability"]) == "1") {
            callbacks.completed(info["text"]);
        } else if (callbacks.failure) {
            callbacks.failure(platform::Json());
        }
    }
    if (callbacks.finally) callbacks.finally();
}
