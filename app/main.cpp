// The app's entry point: runs the application with its delegate on a host. By default the host is a
// desktop window, at the scale that fits the display unless `--scale N` forces one; `--script FILE`
// plays a host script instead, without a screen. `--open CLASS` opens a registered screen once the
// launch is through. `--height 480` runs it on the short (3.5-inch) screen. The log shows warnings and
// errors only, everything with `--verbose`.
#include "app/AppDelegate.h"
#include "app/AppShell.h"
#include "model/GlobalObjEty.h"
#include "platform/core/BundleInfo.h"
#include "platform/core/LargeBlocks.h"
#include "platform/core/Log.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/FixedLocationProvider.h"
#include "platform/services/ServiceHostCommands.h"
#include "platform/services/speech/AudioOutput.h"
#include "platform/services/speech/SpeechSynthesizer.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/HostOptions.h"
#include "platform/ui/application/HostScript.h"
#include "platform/ui/application/SdlHost.h"
#include "platform/ui/controller/LaunchScreen.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/view/Window.h"
#include "ui/ScreenRegistry.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

constexpr const char* kAppIconImage = "aboutAppIcon";  // the app's own mark, as the About page shows it
// Without a display SDL would run the window unseen, and the app would seem to do nothing.
constexpr const char* kNoDisplayMessage =
    "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can show the app; "
    "`scripts/run --tour DIR` shows every screen instead, as pictures in DIR/index.html";

// The delegate and the shell go while the shared objects they are registered with still stand.
void tearDown() {
    platform::Application::shared().reset();
    GlobalObjEty::setShellBuilders({});
}

struct Arguments {
    platform::HostOptions host;
    const char* screen = nullptr;
    bool verbose = false;
};

int usage(const std::string& refusal = {}) {
    if (!refusal.empty()) std::fprintf(stderr, "traffic-app: %s\n", refusal.c_str());
    std::fprintf(stderr, "usage: traffic-app %s [--open CLASS] [--verbose]\n", platform::HostOptions::kUsage);
    return 2;
}

// The arguments, or what is wrong with them (empty when they are not understood at all).
std::variant<Arguments, std::string> parseArguments(int argc, char** argv) {
    using Taken = platform::HostOptions::Taken;
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--verbose") {
            arguments.verbose = true;
            continue;
        }
        if (i + 1 == argc) return std::string();
        const char* value = argv[++i];
        Taken taken = Taken::Taken;
        if (option == "--open") {
            if (arguments.screen) taken = Taken::Repeated;
            arguments.screen = value;
        } else {
            taken = arguments.host.take(option, value);
        }
        if (taken != Taken::Taken) return platform::HostOptions::refusal(taken, option, value);
    }
    return arguments;
}

std::shared_ptr<AppDelegate> makeDelegate(const Arguments& arguments) {
    auto delegate = std::make_shared<AppDelegate>();
    if (arguments.screen) delegate->openAfterLaunch(arguments.screen);
    return delegate;
}

int runOnDesktop(std::shared_ptr<platform::Window> launchWindow, std::shared_ptr<AppDelegate> delegate,
                 std::optional<double> scale) {
    auto host = platform::SdlHost::open(std::move(launchWindow),
                                        platform::BundleInfo::main().displayName.value_or(""), scale);
    platform::SpeechSynthesizer::shared().setAudioOutput(platform::AudioOutput::openDevice());
    if (!host) {
        std::fprintf(stderr, "cannot open the desktop window\n");
        return 1;
    }
    if (const auto icon = platform::imageNamed(kAppIconImage)) host->setIcon(*icon);
    const int result = platform::Application::run(std::move(delegate), platform::MainLoop::of(*host));
    tearDown();
    return result;
}

int runScript(std::shared_ptr<platform::Window> launchWindow, std::shared_ptr<AppDelegate> delegate,
              const char* scriptPath) {
    platform::HeadlessHost host(std::move(launchWindow));
    host.setWorkUnderWay([] { return platform::HttpTransport::shared().transfersUnfinished() > 0; });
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
    platform::mapLargeBlocksOnTheirOwn();
    platform::LocationProvider::setShared(platform::FixedLocationProvider::fromEnvironment());
    installAppShell();
    const auto parsed = parseArguments(argc, argv);
    if (const auto* refusal = std::get_if<std::string>(&parsed)) return usage(*refusal);
    const auto* arguments = &std::get<Arguments>(parsed);
    if (!arguments->host.applyScreenHeight()) return usage();
    if (!arguments->host.scriptPath && !platform::SdlHost::hasDisplay()) {
        std::fprintf(stderr, "traffic-app: %s\n", kNoDisplayMessage);
        return 1;
    }
    platform::setLogThreshold(arguments->verbose ? platform::LogLevel::Debug : platform::LogLevel::Warning);
    platform::addServiceHostCommands();
    ScreenRegistry::addHostCommand();
    auto launchWindow = platform::makeLaunchWindow();
    auto delegate = makeDelegate(*arguments);
    if (arguments->host.scriptPath)
        return runScript(std::move(launchWindow), std::move(delegate), arguments->host.scriptPath);
    return runOnDesktop(std::move(launchWindow), std::move(delegate), arguments->host.scale);
}
