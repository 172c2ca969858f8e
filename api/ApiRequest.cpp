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

}  // namespace

void ApiRequest::post(ApiPost request, RequestCallbacks<void> callbacks) {
    Outcome outcome{[completed = std::move(callbacks.completed)](const ResponseEnvelope&) {
                        if (completed) completed();
                        return true;
                    },
                    std::move(callbacks.failure), std::move(callbacks.offline), std::move(callbacks.finally)};
    send(std::move(request), std::move(outcome));
}

void ApiRequest::send(ApiPost request, Outcome outcome) {
    // Both handlers share the callbacks, which stay alive until the request has ended.
    const auto shared = std::make_shared<Outcome>(std::move(outcome));
    auto wentOffline = [shared] {
        if (shared->offline) shared->offline();
        if (shared->finally) shared->finally();
    };
    const std::shared_ptr<APIClient> client = request.client ? request.client : APIClient::sharedClient();
    if (!client) {  // no usable server address: as off-line as an unreachable server
        platform::dispatchMain(std::move(wentOffline));
        return;
    }
    std::optional<platform::FormFields> fields;
    if (request.parameters) fields = std::move(*request.parameters).fields();
    auto answered = [shared, rule = request.statusRule](platform::Json answer) {
        const ResponseEnvelope envelope(std::move(answer));
        if (!isSuccess(envelope, rule)) {
            if (shared->refused) shared->refused(refusalMessage(envelope));
        } else if (!shared->accepted(envelope) && shared->refused) {
            shared->refused(platform::Json());  // an "OK" of no use: no refusal, so no message
        }
        if (shared->finally) shared->finally();
    };
    // A body that is not JSON did come from the server: for the data operations it is an answer
    // without content, as an empty body is, and no lost connection.
    client->post(request.path, std::move(fields), answered,
                 [answered, wentOffline](APIClient::Failure failure, const std::string&) {
                     if (failure == APIClient::Failure::NotJson) return answered(platform::Json());
                     wentOffline();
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
