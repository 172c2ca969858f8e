/*
 * Checks that an address starts with a scheme, records it and passes it to the host's handler. The
 * shared object keeps both handler and address until they are replaced or reset.
 */
#include "platform/services/UrlOpener.h"

namespace platform {

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isSchemeCharacter(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

UrlOpener& UrlOpener::shared() {
    static UrlOpener opener;
    return opener;
}

bool UrlOpener::canOpenURL(const std::string& url) {
    const auto colon = url.find(':');
    // Something must stand on both sides of the colon: "tel:1" passes, "tel:" and ":1" do not.
    if (colon == std::string::npos || colon == 0 || colon + 1 == url.size()) return false;
    if (!isAsciiLetter(url.front())) return false;
    for (size_t i = 1; i < colon; ++i) {
        if (!isSchemeCharacter(url[i])) return false;
    }
    return true;
}

bool UrlOpener::openURL(const std::string& url) {
    if (!canOpenURL(url)) return false;
    // Recorded before the handler runs, so the handler can already read it, and kept even when no
    // handler is set.
    lastOpened_ = url;
    if (handler_) handler_(url);
    return true;
}

void UrlOpener::reset() {
    handler_ = nullptr;
    lastOpened_.reset();
}

}  // namespace platform
