#pragma once
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/HostScript.h"
#include "platform/ui/view/Window.h"

#include <memory>
#include <optional>
#include <string>

namespace testsupport {

// Plays one line of a host script, as a person at the host would type it; the failure, if any.
inline std::optional<platform::ScriptFailure> hostLine(const std::string& line) {
    platform::HeadlessHost headless(std::make_shared<platform::Window>(platform::Rect::make(0, 0, 320, 568)));
    return platform::HostScript::run(line, headless);
}

}  // namespace testsupport
