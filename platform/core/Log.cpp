#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

void logMessage(std::string_view message) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace platform
