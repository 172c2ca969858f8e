#pragma once
#include "api/RequestCallbacks.h"
#include "api/ResponseEnvelope.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// One data operation's way from its answer to its callbacks. The answer is read into the result off
// the main thread (read) and the callbacks run on it (the rest); the reply is handed from one thread
// to the other, never used by both, so the records are made where the answer was parsed and only the
// finished result reaches the main thread.
class ApiReply {
public:
    template <class Result>
    explicit ApiReply(RequestCallbacks<Result>& callbacks)
        : refused(std::move(callbacks.failure)),
          offline(std::move(callbacks.offline)),
          finally(std::move(callbacks.finally)) {}
    virtual ~ApiReply() = default;

    // Off the main thread: makes the result of an accepted envelope; false when the answer is of no use.
    virtual bool read(const ResponseEnvelope& envelope) = 0;
    // On the main thread: hands the result read made to completed.
    virtual void complete() = 0;

    std::function<void(platform::Json msg)> refused;
    std::function<void()> offline;
    std::function<void()> finally;
};

// A reply whose result `build` makes. A build that gives an optional result declines an answer it
// cannot use by giving nothing. `build` runs off the main thread, so it reads the envelope and makes
// new records, and touches nothing that is shared.
template <class Result, class Build>
class BuiltReply final : public ApiReply {
public:
    BuiltReply(Build build, RequestCallbacks<Result> callbacks)
        : ApiReply(callbacks), build_(std::move(build)), completed_(std::move(callbacks.completed)) {}

    bool read(const ResponseEnvelope& envelope) override {
        auto built = build_(envelope);
        if constexpr (std::is_same_v<decltype(built), std::optional<Result>>) {
            result_ = std::move(built);
        } else {
            result_.emplace(std::move(built));
        }
        return result_.has_value();
    }
    void complete() override {
        if (completed_ && result_) completed_(std::move(*result_));
    }

private:
    Build build_;
    std::optional<Result> result_;
    std::function<void(Result)> completed_;
};

// An acknowledgement: any accepted answer completes, with nothing, whatever "data" holds.
class AcknowledgedReply final : public ApiReply {
public:
    explicit AcknowledgedReply(RequestCallbacks<void> callbacks)
        : ApiReply(callbacks), completed_(std::move(callbacks.completed)) {}

    bool read(const ResponseEnvelope&) override { return true; }
    void complete() override {
        if (completed_) completed_();
    }

private:
    std::function<void()> completed_;
};
