/*
 * Routes each read and write through the host's matching function when that is set, and through
 * text_ otherwise.
 */
#include "platform/ui/text/Pasteboard.h"

namespace platform {

Pasteboard& Pasteboard::general() {
    static Pasteboard pasteboard;
    return pasteboard;
}

std::string Pasteboard::string() const {
    return store_.read ? store_.read() : text_;
}

void Pasteboard::setString(const std::string& text) {
    if (store_.write) return store_.write(text);
    text_ = text;
}

}  // namespace platform
