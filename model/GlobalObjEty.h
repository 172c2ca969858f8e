#pragma once
#include <functional>
#include <memory>

class GetDatasBase;
class GetDatasAutual;
class GetDatasDebug;

namespace platform {
class NavigationController;
class PhoneCall;
class View;
class ViewController;
class Window;
}  // namespace platform

// The registry of the application-wide objects more than one part of the app needs. Each is made on
// its first request, once even under concurrent first calls, and kept for the life of the process.
class GlobalObjEty {
public:
    GlobalObjEty() = delete;

    // The backend the facade talks to: always the HTTP backend. These three are defined in api/
    // (api/GlobalObjEtyBackends.cpp), beside the backends; only code that links api calls them.
    static GetDatasBase& sharedDataGetMethos();
    static GetDatasAutual& sharedDatasActual();
    // The sample backend; nothing chooses it.
    static GetDatasDebug& sharedDatasDebug();
    // The hidden object that places the app's phone calls; never shown.
    static platform::PhoneCall& sharedPhoneCallWebView();

    // The app shell: the one window, its navigation controller, the home-page controller at the root of
    // that controller and the home-page view it hosts. Main thread only. Each is built on first request
    // by the builder the shell installs before it asks for any; without one, or when a builder gives
    // nothing, the answer is null.
    static std::shared_ptr<platform::Window> sharedWin();
    static std::shared_ptr<platform::NavigationController> sharedNaviController();
    static std::shared_ptr<platform::ViewController> sharedHomePageController();
    static std::shared_ptr<platform::View> sharedHomePageView();
    struct ShellBuilders {
        std::function<std::shared_ptr<platform::Window>()> window;
        std::function<std::shared_ptr<platform::NavigationController>()> naviController;
        std::function<std::shared_ptr<platform::ViewController>()> homePageController;
        std::function<std::shared_ptr<platform::View>()> homePageView;
    };
    // Installs the builders and forgets the objects built so far (a test builds its own shell).
    static void setShellBuilders(ShellBuilders builders);
};
