/*
 * Holds the one process-wide text clipboard, created on first use.
 */
#include "platform/services/Clipboard.h"

namespace platform {

Clipboard& Clipboard::general() {
    static Clipboard clipboard;
    return clipboard;
}

}  // namespace platform
