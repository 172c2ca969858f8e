#pragma once
#include "platform/core/Json.h"

#include <string>
#include <vector>

namespace sampleserver {

// What a handler answers: the server's JSON envelope by default, or any status, type and body.
struct Answer {
    int status = 200;
    std::string contentType = "application/json";
    platform::Json envelope;  // sent as JSON text when present
    std::string body;         // sent as it stands when there is no envelope
    std::vector<std::string> setCookies;
    std::string location;  // sent as the Location header when set

    // {"status":"OK","data":data,"msg":""}
    static Answer ok(platform::Json data);
    // The same with the top-level "remain" of the paged lists (a number or a text, as given).
    static Answer okPaged(platform::Json data, platform::Json remain);
    // {"status":"ERR","msg":msg}
    static Answer refused(std::string msg);
    static Answer withEnvelope(platform::Json envelope);
    static Answer raw(int status, std::string contentType, std::string body);
    // A 3xx status sending the client on to `location`.
    static Answer redirect(int status, std::string location);

    Answer& setCookie(const std::string& name, const std::string& value);
    std::string bodyText() const;
};

}  // namespace sampleserver
