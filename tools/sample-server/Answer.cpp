/*
 * Builds the answers that handlers return, by two routes: JSON envelopes through withEnvelope and
 * plain bodies through raw. Both start from a default Answer, so whatever a route doesn't set
 * keeps its default, such as status 200 for a refusal.
 */
#include "tools/sample-server/Answer.h"

namespace sampleserver {

using platform::Json;

Answer Answer::ok(Json data) {
    return withEnvelope(Json::object({{"status", "OK"}, {"data", std::move(data)}, {"msg", ""}}));
}

Answer Answer::okPaged(Json data, Json remain) {
    Answer answer = ok(std::move(data));
    answer.envelope.set("remain", std::move(remain));
    return answer;
}

Answer Answer::refused(std::string msg) {
    return withEnvelope(Json::object({{"status", "ERR"}, {"msg", std::move(msg)}}));
}

Answer Answer::withEnvelope(Json envelope) {
    Answer answer;
    answer.envelope = std::move(envelope);
    return answer;
}

Answer Answer::raw(int status, std::string contentType, std::string body) {
    Answer answer;
    answer.status = status;
    answer.contentType = std::move(contentType);
    answer.body = std::move(body);
    return answer;
}

Answer Answer::redirect(int status, std::string location) {
    // The empty type replaces the JSON default, as a redirect carries no body.
    Answer answer = raw(status, "", "");
    answer.location = std::move(location);
    return answer;
}

// Each call appends, so setting one name twice leaves two entries; the returned reference lets
// calls be chained.
Answer& Answer::setCookie(const std::string& name, const std::string& value) {
    setCookies.push_back(name + "=" + value + "; Path=/");
    return *this;
}

std::string Answer::bodyText() const {
    return envelope.isAbsent() ? body : envelope.dump();
}

}  // namespace sampleserver
