// The app's entry point: runs the application with its delegate on a host. By default the host is a
// desktop window; `--script FILE` plays a host script instead, without a screen.
#include "app/AppDelegate.h"
#include "app/AppShell.h"
#include "model/GlobalObjEty.h"
#include "platform/services/FixedLocationProvider.h"
#include "platform/services/ServiceHostCommands.h"
#include "platform/services/speech/AudioOutput.h"
#include "platform/services/speech/SpeechSynthesizer.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/HostScript.h"
#include "platform/ui/LaunchScreen.h"
#include "platform/ui/SdlHost.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// The delegate and the shell go while the shared objects they are registered with still stand.
void tearDown() {
    platform::Application::shared().reset();
    GlobalObjEty::setShellBuilders({});
}

int runOnDesktop(std::shared_ptr<platform::Window> launchWindow) {
    auto host = platform::SdlHost::open(std::move(launchWindow), "畅行交警");
    platform::SpeechSynthesizer::shared().setAudioOutput(platform::AudioOutput::openDevice());
    if (!host) {
        std::fprintf(stderr, "cannot open the desktop window\n");
        return 1;
    }
    const int result =
        platform::Application::run(std::make_shared<AppDelegate>(), platform::MainLoop::of(*host));
    tearDown();
    return result;
}

int runScript(std::shared_ptr<platform::Window> launchWindow, const char* scriptPath) {
    platform::HeadlessHost host(std::move(launchWindow));
    std::optional<platform::ScriptFailure> failure;
    const platform::MainLoop playScript{[&] { failure = platform::HostScript::runFile(scriptPath, host); },
                                        {}};
    platform::Application::run(std::make_shared<AppDelegate>(), playScript);
    tearDown();
    if (failure) std::fprintf(stderr, "%s: %s\n", scriptPath, failure->describe().c_str());
    return failure ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::LocationProvider::setShared(platform::FixedLocationProvider::fromEnvironment());
    installAppShell();
    platform::addServiceHostCommands();
    auto launchWindow = platform::makeLaunchWindow();
    if (argc == 3 && std::strcmp(argv[1], "--script") == 0)
        return runScript(std::move(launchWindow), argv[2]);
    if (argc != 1) {
        std::fprintf(stderr, "usage: traffic-app [--script FILE]\n");
        return 2;
    }
    return runOnDesktop(std::move(launchWindow));
}
