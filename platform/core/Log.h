#pragma once
#include <string_view>

namespace platform {

// How much a log line matters; lines below the log's threshold are dropped.
enum class LogLevel { Debug, Info, Warning, Error };

// One line to the app's log (standard error), as the phone's console would show it. Without a level it is
// a developer's trace.
void logMessage(std::string_view message, LogLevel level = LogLevel::Debug);

// The least level that is written; everything is written until this is set.
LogLevel logThreshold();
void setLogThreshold(LogLevel level);

}  // namespace platform
