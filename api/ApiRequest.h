#pragma once
#include "api/APIClient.h"
#include "api/RequestCallbacks.h"
#include "api/RequestParameters.h"
#include "api/ResponseEnvelope.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// How an answer's "status" counts as success.
enum class StatusRule {
    ExactOK,         // the text "OK" and nothing else
    OKIgnoringCase,  // "ok" in any letter case
};

// One request of a data operation.
struct ApiPost {
    std::string path;                                            // "index.php?/module/action"
    std::optional<RequestParameters> parameters = std::nullopt;  // nothing: a POST without a body
    StatusRule statusRule = StatusRule::ExactOK;
    std::shared_ptr<APIClient> client = nullptr;  // the shared client when empty
};

// The one road of every data operation: post, judge the envelope, build the result from the answer
// and run the callbacks, each at most once and in order, finally last, on the main thread.
class ApiRequest {
public:
    // `build` turns an accepted envelope into the result handed to completed. A build that gives an
    // optional result declines an answer it cannot use by giving nothing: that answer is a failure.
    template <class Result, class Build>
    static void post(ApiPost request, Build build, RequestCallbacks<Result> callbacks) {
        Outcome outcome{[build = std::move(build),
                         completed = std::move(callbacks.completed)](const ResponseEnvelope& envelope) {
                            auto result = build(envelope);
                            if constexpr (std::is_same_v<decltype(result), std::optional<Result>>) {
                                if (!result) return false;
                                if (completed) completed(std::move(*result));
                            } else {
                                if (completed) completed(std::move(result));
                            }
                            return true;
                        },
                        std::move(callbacks.failure), std::move(callbacks.offline),
                        std::move(callbacks.finally)};
        send(std::move(request), std::move(outcome));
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
    struct Outcome {
        std::function<bool(const ResponseEnvelope&)> accepted;  // false: the answer was of no use
        std::function<void(platform::Json msg)> refused;
        std::function<void()> offline;
        std::function<void()> finally;
    };

    static void send(ApiPost request, Outcome outcome);
    // `next` gets the device's id, at once or once a registration has answered; nothing when it has none.
    static void afterRegistration(std::function<void(std::optional<std::string> deviceID)> next);
    static void addDeviceID(ApiPost& request, std::string deviceID);
    static void refuseLocally(std::function<void(platform::Json)> failure, std::function<void()> finally,
                              const char* message = kUnregisteredDeviceMessage);
};
