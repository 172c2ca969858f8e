#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

// The screens the host can open by class name ("open CLASS" in a host script, `--open CLASS` on the
// command line), so screens that no button reaches can still be run, tested and toured. Each screen
// registers its opener from its own .cpp. Main thread only.
class ScreenRegistry {
public:
    using Opener = std::function<void()>;

    static ScreenRegistry& shared();

    void registerScreen(std::string className, Opener open);  // replaces an earlier one of the name
    // Opens the screen on the app's navigation controller; false for a name nobody registered.
    bool open(const std::string& className) const;
    std::vector<std::string> classNames() const;  // sorted

    // Adds the host script command "open CLASS".
    static void addHostCommand();

private:
    std::map<std::string, Opener> openers_;
};

// Registers a screen when the program starts; define one in the screen's .cpp.
struct ScreenRegistration {
    ScreenRegistration(std::string className, ScreenRegistry::Opener open) {
        ScreenRegistry::shared().registerScreen(std::move(className), std::move(open));
    }
};
