// The app's entry point: runs the application with its delegate on a host. By default the host is a
// desktop window; `--script FILE` plays a host script instead, without a screen. `--open CLASS` opens a
// registered screen once the launch is through. `--height 480` runs it on the short (3.5-inch) screen.
#include "app/AppDelegate.h"
#include "app/AppShell.h"
#include "model/GlobalObjEty.h"
#include "platform/core/BundleInfo.h"
#include "platform/services/FixedLocationProvider.h"
#include "platform/services/ServiceHostCommands.h"
#include "platform/services/speech/AudioOutput.h"
#include "platform/services/speech/SpeechSynthesizer.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/HostScript.h"
#include "platform/ui/LaunchScreen.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SdlHost.h"
#include "platform/ui/Window.h"
#include "ui/ScreenRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// The delegate and the shell go while the shared objects they are registered with still stand.
void tearDown() {
    platform::Application::shared().reset();
    GlobalObjEty::setShellBuilders({});
}

struct Arguments {
    const char* scriptPath = nullptr;
    const char* screen = nullptr;
    std::optional<double> screenHeight;
};

std::optional<double> parseHeight(const char* text) {
    char* end = nullptr;
    const double height = std::strtod(text, &end);
    if (end == text || *end != '\0') return std::nullopt;
    return height;
}

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--script") == 0) {
            arguments.scriptPath = argv[i + 1];
        } else if (std::strcmp(argv[i], "--open") == 0) {
            arguments.screen = argv[i + 1];
        } else if (std::strcmp(argv[i], "--height") == 0) {
            arguments.screenHeight = parseHeight(argv[i + 1]);
            if (!arguments.screenHeight) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0) return std::nullopt;
    return arguments;
}

std::shared_ptr<AppDelegate> makeDelegate(const Arguments& arguments) {
    auto delegate = std::make_shared<AppDelegate>();
    if (arguments.screen) delegate->openAfterLaunch(arguments.screen);
    return delegate;
}

int runOnDesktop(std::shared_ptr<platform::Window> launchWindow, std::shared_ptr<AppDelegate> delegate) {
    auto host = platform::SdlHost::open(std::move(launchWindow),
                                        platform::BundleInfo::main().displayName.value_or(""));
    platform::SpeechSynthesizer::shared().setAudioOutput(platform::AudioOutput::openDevice());
    if (!host) {
        std::fprintf(stderr, "cannot open the desktop window\n");
        return 1;
    }
    const int result = platform::Application::run(std::move(delegate), platform::MainLoop::of(*host));
    tearDown();
    return result;
}

int runScript(std::shared_ptr<platform::Window> launchWindow, std::shared_ptr<AppDelegate> delegate,
              const char* scriptPath) {
    platform::HeadlessHost host(std::move(launchWindow));
    std::optional<platform::ScriptFailure> failure;
    const platform::MainLoop playScript{[&] { failure = platform::HostScript::runFile(scriptPath, host); },
                                        {}};
    platform::Application::run(std::move(delegate), playScript);
    tearDown();
    if (failure) std::fprintf(stderr, "%s: %s\n", scriptPath, failure->describe().c_str());
    return failure ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::LocationProvider::setShared(platform::FixedLocationProvider::fromEnvironment());
    installAppShell();
    const auto arguments = parseArguments(argc, argv);
    if (!arguments ||
        (arguments->screenHeight && !platform::Screen::setMainBounds({320, *arguments->screenHeight}))) {
        std::fprintf(stderr, "usage: traffic-app [--script FILE] [--open CLASS] [--height POINTS]\n");
        return 2;
    }
    platform::addServiceHostCommands();
    ScreenRegistry::addHostCommand();
    auto launchWindow = platform::makeLaunchWindow();
    auto delegate = makeDelegate(*arguments);
    if (arguments->scriptPath)
        return runScript(std::move(launchWindow), std::move(delegate), arguments->scriptPath);
    return runOnDesktop(std::move(launchWindow), std::move(delegate));
}
