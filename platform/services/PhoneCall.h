#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Places phone calls. Numbers often come from server texts ("0571-8888 8888 (office)"), so only the
// digits, with a leading "+", are dialled; the host is handed the "tel:" address and shows what would be
// dialled. Main thread only.
class PhoneCall {
public:
    using Handler = std::function<void(const std::string& telAddress)>;

    static PhoneCall& shared();

    // The digits of a number, with "+" first when the trimmed text starts with one; nothing when there are
    // no digits.
    static std::optional<std::string> dialableNumber(std::string_view text);
    // False, and nothing dialled, when the text holds no number.
    bool dial(std::string_view number);

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    const std::optional<std::string>& lastDialledAddress() const { return lastDialled_; }
    void reset();  // forgets the last address and the handler

private:
    PhoneCall() = default;

    Handler handler_;
    std::optional<std::string> lastDialled_;
};

}  // namespace platform
