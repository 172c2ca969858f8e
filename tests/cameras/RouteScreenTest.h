#pragma once
#include "api/GlobalDatas.h"
#include "model/EtyMyRoute.h"
#include "model/EtyRoad.h"
#include "model/GlobalFunction.h"
#include "model/GlobalObjEty.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tests/cameras/CameraScreenTest.h"
#include "tests/support/ViewSearch.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelHudView.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace routetests {

// The route screens on the camera screens' fixture: the app's navigation controller over a blank root
// screen, against the sample city, with an empty picture cache. TRAFFIC_UI_SHOTS names a folder to keep
// screen shots in.
class RouteScreenTest : public testsupport::CameraScreenTest {
protected:
    void TearDown() override {
        while (const auto alert = platform::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0);
        CameraScreenTest::TearDown();
    }

    // Lets every request end and every animation run out.
    void settle() {
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        host->settle();
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        window->layoutIfNeeded();
        platform::RunLoop::main().runUntilIdle();
    }
    void openList() {
        ASSERT_TRUE(ScreenRegistry::shared().open("MyRouteController"));
        settle();
    }
    bool tapText(const std::string& text) {
        const auto point = host->findText(text);
        if (!point) return false;
        host->tap(*point);
        settle();
        return true;
    }
    bool tapView(const platform::View& view) {
        window->layoutIfNeeded();
        const bool took = host->tap(testsupport::centreOnScreen(view));
        settle();
        return took;
    }
    template <class T>
    T* top() const {
        return dynamic_cast<T*>(navigation->topViewController());
    }
    size_t depth() const { return navigation->viewControllers().size(); }
    static std::string toast() { return ZelHudView::sharedView()->stringLabel().text(); }
    static std::string alertMessage() {
        const auto alert = platform::AlertView::visibleAlert();
        return alert ? alert->message() : "";
    }

    // A route saved on the server for this device, with cameras of the given ids in that order.
    static std::string addRouteOnServer(const std::string& name, const std::vector<std::string>& ids) {
        auto route = EtyMyRoute::createNew(name, std::nullopt);
        route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>();
        int seq = 0;
        for (const auto& id : ids)
            route->myRouteCCTVEtys->push_back(
                EtyCCTV::createNew({}, {}, id, {}, {}, {}, {}, std::to_string(++seq)));
        const platform::Json answer = testsupport::fetch<platform::Json>([route](JsonCallbacks callbacks) {
            GlobalDatas::addRouteWithRouteEty(route, std::move(callbacks));
        });
        return GlobalFunction::getSaveString(answer["routeid"]);
    }
    static EtyMyRouteList routesOnServer() {
        return testsupport::fetchList<EtyMyRoute>(GlobalDatas::getAllMyRoute);
    }
    static EtyCCTVList camerasOnServer(const std::string& routeID) {
        auto route = EtyMyRoute::createNew(std::nullopt, routeID);
        return testsupport::fetchList<EtyCCTV>([route](ListCallbacks<EtyCCTV> callbacks) {
            GlobalDatas::getRouteCCTVWithRouteName(route, std::move(callbacks));
        });
    }
    static EtyRoadList roadsOfTheCity() { return testsupport::fetchList<EtyRoad>(GlobalDatas::getAllRoad); }
    // The last request to the path, as the server saw it.
    bool shot(const std::string& name) const { return host->shot(shotPath(name)); }
};

}  // namespace routetests
