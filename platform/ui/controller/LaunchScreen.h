#pragma once
#include <memory>

namespace platform {

class Window;

// What the phone shows from the moment the app is started until the app's own window covers it: the
// package's launch picture for the screen's height ("Default-568h" on a 568-point screen, else "Default").
std::shared_ptr<Window> makeLaunchWindow();

}  // namespace platform
