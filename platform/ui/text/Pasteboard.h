#pragma once
#include <functional>
#include <string>

namespace platform {

// The system pasteboard's text for copy, cut and paste. It lives in memory unless a host hands it to its
// desktop's clipboard.
class Pasteboard {
public:
    // Where a host keeps the text instead.
    struct Store {
        std::function<std::string()> read;
        std::function<void(const std::string&)> write;
    };

    static Pasteboard& general();

    std::string string() const;
    void setString(const std::string& text);
    // An empty store brings the text back into memory.
    void setStore(Store store) { store_ = std::move(store); }

private:
    Pasteboard() = default;

    std::string text_;
    Store store_;
};

}  // namespace platform
