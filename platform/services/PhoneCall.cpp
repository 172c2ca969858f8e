/*
 * Reduces free text to a dialable number, records it as a "tel:" address and passes that to the
 * handler if one is set.
 */
#include "platform/services/PhoneCall.h"

namespace platform {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

PhoneCall& PhoneCall::shared() {
    static PhoneCall call;
    return call;
}

// For example, " +86 (571) 88" is trimmed, its digits gathered as "8657188", and the result is
// "+8657188".
std::optional<std::string> PhoneCall::dialableNumber(std::string_view text) {
    text = trimmed(text);
    std::string number;
    for (const char c : text) {
        if (c >= '0' && c <= '9') number += c;
    }
    if (number.empty()) return std::nullopt;
    // Reading the front is valid here, since a digit was found and the text cannot be empty.
    return text.front() == '+' ? "+" + number : number;
}

bool PhoneCall::dial(std::string_view number) {
    const auto dialable = dialableNumber(number);
    if (!dialable) return false;
    // Recorded even without a handler.
    lastDialled_ = "tel:" + *dialable;
    if (handler_) handler_(*lastDialled_);
    return true;
}

void PhoneCall::reset() {
    handler_ = nullptr;
    lastDialled_.reset();
}

}  // namespace platform
