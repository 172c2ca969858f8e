#pragma once
#include "platform/core/Json.h"

// The JSON object every answer of the server is: "status", "data", "msg" and, for paged lists,
// "remain". An answer that is missing or not an object reads as one without any of them.
class ResponseEnvelope {
public:
    explicit ResponseEnvelope(platform::Json answer) : answer_(std::move(answer)) {}

    // "status" is the text "OK", exactly.
    bool isOK() const;
    // "status" is "ok" in any letter case, as the captcha answer and the device-fault form judge it.
    bool isOKIgnoringCase() const;

    const platform::Json& data() const { return answer_["data"]; }
    const platform::Json& msg() const { return answer_["msg"]; }
    const platform::Json& remain() const { return answer_["remain"]; }
    const platform::Json& answer() const { return answer_; }

private:
    platform::Json answer_;
};
