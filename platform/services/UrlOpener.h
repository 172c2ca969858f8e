#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Hands addresses to the system (a browser, the dialler, another app). Here the host decides what to do
// with them; the last one opened is kept for the host and tests. Main thread only.
class UrlOpener {
public:
    using Handler = std::function<void(const std::string& url)>;

    static UrlOpener& shared();

    // True for an address with a scheme ("http:", "tel:", ...), which the system knows where to send.
    static bool canOpenURL(const std::string& url);
    // False, and nothing recorded, for an address it cannot open.
    bool openURL(const std::string& url);

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    const std::optional<std::string>& lastOpenedURL() const { return lastOpened_; }
    void reset();  // forgets the last address and the handler

private:
    UrlOpener() = default;

    Handler handler_;
    std::optional<std::string> lastOpened_;
};

}  // namespace platform
