#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {

std::atomic<LogLevel> threshold{LogLevel::Debug};

// A tag on the lines that ask for attention, so they stand out among the traces.
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Debug:
        case LogLevel::Info:
            break;
    }
    return "";
}

}  // namespace

void logMessage(std::string_view message, LogLevel level) {
    if (level < threshold.load()) return;
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
}

LogLevel logThreshold() {
    return threshold.load();
}

void setLogThreshold(LogLevel level) {
    threshold.store(level);
}

}  // namespace platform
