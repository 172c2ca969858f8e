#pragma once
#include <string>

namespace platform {
class ActivityIndicatorView;
}

// A page that could not load stops its screen's spinner and says "网络连接失败", so the screen never
// stays blank with a spinner turning; a load that a newer one replaced says nothing.
void reportWebPageFailure(platform::ActivityIndicatorView& spinner, const std::string& error);
