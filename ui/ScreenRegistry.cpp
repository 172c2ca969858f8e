/*
 * Keeps one process-wide map from class name to opener. The host command "open" looks a name up
 * and runs its opener, or answers with an error text when it cannot.
 */
#include "ui/ScreenRegistry.h"

#include "platform/ui/application/HostScript.h"

ScreenRegistry& ScreenRegistry::shared() {
    // Built on first use, so a screen that registers during static initialisation finds it ready
    // whichever .cpp starts first.
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::registerScreen(std::string className, Opener open) {
    openers_[std::move(className)] = std::move(open);
}

bool ScreenRegistry::open(const std::string& className) const {
    const auto found = openers_.find(className);
    // An empty opener counts as unregistered, since calling it would throw.
    if (found == openers_.end() || !found->second) return false;
    found->second();
    return true;
}

std::vector<std::string> ScreenRegistry::classNames() const {
    std::vector<std::string> names;
    for (const auto& [name, opener] : openers_) names.push_back(name);
    return names;
}

void ScreenRegistry::addHostCommand() {
    platform::HostScript::addTextCommand("open",
                                         [](const std::string& className) -> std::optional<std::string> {
                                             if (shared().open(className)) return std::nullopt;
                                             return "no screen is registered as \"" + className + "\"";
                                         });
}
