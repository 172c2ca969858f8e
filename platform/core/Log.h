#pragma once
#include <string_view>

namespace platform {

// One line to the app's log (standard error), as the phone's console would show it.
void logMessage(std::string_view message);

}  // namespace platform
