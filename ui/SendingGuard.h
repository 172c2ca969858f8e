#pragma once
#include <limits>
#include <memory>
#include <utility>

// One sending at a time for a form that posts (a report, feedback, a query, a post): while what a tap on
// its send button sent is under way, a further tap sends nothing. So does the second tap of a double tap
// or a double click, even when the answer to the first came before it, as one from a near server does.
// The fields stay as they are, so a tap after that sends again. Main thread only; time is the main run
// loop's.
class SendingGuard {
    struct State {
        bool sending = false;
        unsigned generation = 0;
        double begunAt = -std::numeric_limits<double>::infinity();
    };

public:
    // A second tap this soon after the first belongs to the same double tap or double click.
    static constexpr double kSecondTapSeconds = 0.5;

    // Ends the sending it was begun for, in the request's final callback or wherever the sending stops
    // short (a fix that does not come). A late call, a second one, one after the form has gone or one of
    // an empty End does nothing.
    class End {
    public:
        End() = default;
        void operator()() const;

    private:
        friend class SendingGuard;
        End(std::weak_ptr<State> state, unsigned generation)
            : state_(std::move(state)), generation_(generation) {}
        std::weak_ptr<State> state_;
        unsigned generation_ = 0;
    };

    // Begins a sending; an empty End while a sending is under way or its tap was too recent.
    [[nodiscard]] End begin();
    bool isSending() const;

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
