#pragma once
#include "api/APIClient.h"
#include "api/AnswerSize.h"
#include "api/ApiReply.h"
#include "api/ApiResults.h"
#include "api/RequestCallbacks.h"
#include "api/RequestParameters.h"
#include "api/ResponseEnvelope.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// How an answer's "status" counts as success.
enum class StatusRule {
    ExactOK,         // the text "OK" and nothing else
    OKIgnoringCase,  // "ok" in any letter case
};

// The size of answer an operation expects, by what it completes with: a list may be long, a record or a
// value is short, an acknowledgement shorter still.
template <class Result>
inline constexpr AnswerSize kAnswerSizeOf = AnswerSize::Record;
template <>
inline constexpr AnswerSize kAnswerSizeOf<void> = AnswerSize::Acknowledgement;
template <class T>
inline constexpr AnswerSize kAnswerSizeOf<SharedRecordList<T>> = AnswerSize::List;
template <class T>
inline constexpr AnswerSize kAnswerSizeOf<PagedResult<T>> = AnswerSize::List;
template <>
inline constexpr AnswerSize kAnswerSizeOf<DemoRouteResult> = AnswerSize::List;
template <>
inline constexpr AnswerSize kAnswerSizeOf<AskMeReconData> = AnswerSize::List;

// One request of a data operation.
struct ApiPost {
    std::string path;                                            // "index.php?/module/action"
    std::optional<RequestParameters> parameters = std::nullopt;  // nothing: a POST without a body
    StatusRule statusRule = StatusRule::ExactOK;
    std::shared_ptr<APIClient> client = nullptr;    // the shared client when empty
    std::optional<AnswerSize> size = std::nullopt;  // nothing: by what the operation completes with
};

// The one road of every data operation: post, judge the envelope and build the result from the answer
// off the main thread, then run the callbacks on it, each at most once and in order, finally last. An
// answer longer than its size allows is refused as an unreadable one is.
class ApiRequest {
public:
    // `build` turns an accepted envelope into the result handed to completed; it runs off the main
    // thread (ApiReply). A build that gives an optional result declines an answer it cannot use by
    // giving nothing: that answer is a failure.
    template <class Result, class Build>
    static void post(ApiPost request, Build build, RequestCallbacks<Result> callbacks) {
        const AnswerSize size = request.size.value_or(kAnswerSizeOf<Result>);
        send(std::move(request), size,
             std::make_shared<BuiltReply<Result, Build>>(std::move(build), std::move(callbacks)));
    }
    // An acknowledgement: completed carries nothing, whatever "data" holds.
    static void post(ApiPost request, RequestCallbacks<void> callbacks);

    // A read or write of the device's own data, under its server id: "totaldeviceid" joins the
    // parameters. A device without an id registers first (see whenRegistered).
    template <class Result, class Build>
    static void postAsDevice(ApiPost request, Build build, RequestCallbacks<Result> callbacks) {
        whenRegistered<Result>(std::move(callbacks),
                               [request = std::move(request), build = std::move(build)](
                                   std::string deviceID, RequestCallbacks<Result> callbacks) mutable {
                                   addDeviceID(request, std::move(deviceID));
                                   post(std::move(request), std::move(build), std::move(callbacks));
                               });
    }
    static void postAsDevice(ApiPost request, RequestCallbacks<void> callbacks);

    // Runs `send` with the device's server id once it has one: at once when it has, else after the
    // registration that a device without one starts (or joins, when one is on its way). When the device
    // is still without an id then, nothing is sent: failure gets a local message, then finally runs.
    template <class Result>
    static void whenRegistered(RequestCallbacks<Result> callbacks,
                               std::function<void(std::string deviceID, RequestCallbacks<Result>)> send) {
        afterRegistration([callbacks = std::move(callbacks),
                           send = std::move(send)](std::optional<std::string> deviceID) mutable {
            if (!deviceID) return refuseLocally(std::move(callbacks.failure), std::move(callbacks.finally));
            send(std::move(*deviceID), std::move(callbacks));
        });
    }

    // A request the app declines to send: failure gets `message` a moment later, then finally runs.
    template <class Result>
    static void refuseUnsent(RequestCallbacks<Result> callbacks, const char* message) {
        refuseLocally(std::move(callbacks.failure), std::move(callbacks.finally), message);
    }

    static constexpr const char* kUnregisteredDeviceMessage = "设备尚未注册";
    static constexpr const char* kUnreadableAnswerMessage = "获取失败";

private:
    static void send(ApiPost request, AnswerSize size, std::shared_ptr<ApiReply> reply);
    // `next` gets the device's id, at once or once a registration has answered; nothing when it has none.
    static void afterRegistration(std::function<void(std::optional<std::string> deviceID)> next);
    static void addDeviceID(ApiPost& request, std::string deviceID);
    static void refuseLocally(std::function<void(platform::Json)> failure, std::function<void()> finally,
                              const char* message = kUnregisteredDeviceMessage);
};
