/*
 * Keeps the app shell's objects and their builders in one static record, and builds each object
 * when it is first asked for. The getters pass their own slot and builder to a shared helper, so
 * the builders have to be installed before the first request.
 */
#include "model/GlobalObjEty.h"

#include "platform/services/PhoneCall.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"

namespace {

struct Shell {
    GlobalObjEty::ShellBuilders builders;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> naviController;
    std::shared_ptr<platform::ViewController> homePageController;
    std::shared_ptr<platform::View> homePageView;
};

Shell& shell() {
    static Shell instance;
    return instance;
}

// Builds the object on its first request. A builder may ask for the next object of the chain (the
// window for its navigation controller, and so on), which is built then.
template <class T>
std::shared_ptr<T> builtOnce(std::shared_ptr<T>& slot, const std::function<std::shared_ptr<T>()>& builder) {
    // A builder that gives null leaves the slot empty, so the next request runs it again. The slot
    // is filled only after the builder returns, so a builder must not ask for its own object.
    if (!slot && builder) slot = builder();
    return slot;
}

}  // namespace

platform::PhoneCall& GlobalObjEty::sharedPhoneCallWebView() {
    return platform::PhoneCall::shared();
}

std::shared_ptr<platform::Window> GlobalObjEty::sharedWin() {
    return builtOnce(shell().window, shell().builders.window);
}

std::shared_ptr<platform::NavigationController> GlobalObjEty::sharedNaviController() {
    return builtOnce(shell().naviController, shell().builders.naviController);
}

std::shared_ptr<platform::ViewController> GlobalObjEty::sharedHomePageController() {
    return builtOnce(shell().homePageController, shell().builders.homePageController);
}

std::shared_ptr<platform::View> GlobalObjEty::sharedHomePageView() {
    return builtOnce(shell().homePageView, shell().builders.homePageView);
}

void GlobalObjEty::setShellBuilders(ShellBuilders builders) {
    // Replacing the whole record releases the registry's hold on the old objects together with
    // their builders; an object shared elsewhere lives on.
    shell() = Shell{std::move(builders), nullptr, nullptr, nullptr, nullptr};
}
