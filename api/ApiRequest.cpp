#include "api/ApiRequest.h"

#include "model/EtyModal.h"
#include "platform/core/Dispatch.h"

namespace {

bool isSuccess(const ResponseEnvelope& envelope, StatusRule rule) {
    return rule == StatusRule::ExactOK ? envelope.isOK() : envelope.isOKIgnoringCase();
}

// The message of a refusal: the answer's own, or for an answer that could not be read at all (empty,
// broken, no object) the words a screen shows for any data it could not get.
platform::Json refusalMessage(const ResponseEnvelope& envelope) {
    return envelope.answer().isObject() ? envelope.msg()
                                        : platform::Json(ApiRequest::kUnreadableAnswerMessage);
}

// What became of a request, judged off the main thread.
struct Verdict {
    enum class Ending { Completed, Refused, Offline };
    Ending ending;
    platform::Json msg = {};  // a refusal's
};

// The answer's envelope judged, and an accepted one read into the reply's result. The answer is let
// go here too, off the main thread.
Verdict judge(platform::Json answer, StatusRule rule, ApiReply& reply) {
    using enum Verdict::Ending;
    const ResponseEnvelope envelope(std::move(answer));
    if (!isSuccess(envelope, rule)) return {Refused, refusalMessage(envelope)};
    if (!reply.read(envelope)) return {Refused};  // an "OK" of no use: no refusal, so no message
    return {Completed};
}

// A body that is not JSON, or longer than the operation allows, did come from the server: for the
// data operations it is an answer without content, as an empty body is, and no lost connection.
Verdict judge(APIClient::Outcome outcome, StatusRule rule, ApiReply& reply) {
    if (outcome.failure == APIClient::Failure::NoAnswer) return {Verdict::Ending::Offline};
    return judge(outcome.failure ? platform::Json() : std::move(outcome.answer), rule, reply);
}

void end(ApiReply& reply, const Verdict& verdict) {
    switch (verdict.ending) {
        case Verdict::Ending::Completed:
            reply.complete();
            break;
        case Verdict::Ending::Refused:
            if (reply.refused) reply.refused(verdict.msg);
            break;
        case Verdict::Ending::Offline:
            if (reply.offline) reply.offline();
            break;
    }
    if (reply.finally) reply.finally();
}

}  // namespace

void ApiRequest::post(ApiPost request, RequestCallbacks<void> callbacks) {
    const AnswerSize size = request.size.value_or(kAnswerSizeOf<void>);
    send(std::move(request), size, std::make_shared<AcknowledgedReply>(std::move(callbacks)));
}

void ApiRequest::send(ApiPost request, AnswerSize size, std::shared_ptr<ApiReply> reply) {
    const std::shared_ptr<APIClient> client = request.client ? request.client : APIClient::sharedClient();
    if (!client) {  // no usable server address: as off-line as an unreachable server
        platform::dispatchMain([reply = std::move(reply)] { end(*reply, {Verdict::Ending::Offline}); });
        return;
    }
    std::optional<platform::FormFields> fields;
    if (request.parameters) fields = std::move(*request.parameters).fields();
    // The reply is handed on, never copied, so its callbacks are let go on the main thread.
    client->post(request.path, std::move(fields), size,
                 [reply = std::move(reply), rule = request.statusRule](APIClient::Outcome outcome) mutable {
                     Verdict verdict = judge(std::move(outcome), rule, *reply);
                     return
                         [reply = std::move(reply), verdict = std::move(verdict)] { end(*reply, verdict); };
                 });
}

void ApiRequest::postAsDevice(ApiPost request, RequestCallbacks<void> callbacks) {
    whenRegistered<void>(
        std::move(callbacks),
        [request = std::move(request)](std::string deviceID, RequestCallbacks<void> callbacks) mutable {
            addDeviceID(request, std::move(deviceID));
            post(std::move(request), std::move(callbacks));
        });
}

void ApiRequest::afterRegistration(std::function<void(std::optional<std::string>)> next) {
    if (auto deviceID = EtyModal::getTotalDeviceID()) return next(std::move(deviceID));
    EtyModal::registerTotalDeviceid([next = std::move(next)] { next(EtyModal::getTotalDeviceID()); });
}

void ApiRequest::addDeviceID(ApiPost& request, std::string deviceID) {
    if (!request.parameters) request.parameters.emplace();
    request.parameters->add("totaldeviceid", std::move(deviceID));
}

void ApiRequest::refuseLocally(std::function<void(platform::Json)> failure, std::function<void()> finally,
                               const char* message) {
    // Later, like an answer, so a caller never sees its callbacks run inside its own call.
    platform::dispatchMain([failure = std::move(failure), finally = std::move(finally), message] {
        if (failure) failure(platform::Json(message));
        if (finally) finally();
    });
}
