#pragma once
#include <optional>
#include <string>

namespace platform {

// The system-wide pasteboard, holding text only. Main thread only.
class Clipboard {
public:
    static Clipboard& general();

    void setString(std::string text) { string_ = std::move(text); }
    const std::optional<std::string>& string() const { return string_; }  // nothing until text is put
    void clear() { string_.reset(); }

private:
    Clipboard() = default;

    std::optional<std::string> string_;
};

}  // namespace platform
