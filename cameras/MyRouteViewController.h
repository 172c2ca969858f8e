#pragma once
#include "cameras/CallDeleteMyRouteDelegate.h"
#include "ui/CommonController.h"

#include <functional>
#include <memory>

class EtyMyRoute;
class MyRouteView;

// The page of one route. Style 0 is the page opened from the route list, which pushes and pops
// screens itself; style 1 the page opened from camera play mode, which reports renames, changes of
// cameras and deletions to its opener. A page shown right after the editor saved a route is in edit
// state: its back goes straight to the route list.
class MyRouteViewController : public CommonController, public CallDeleteMyRouteDelegate {
public:
    static constexpr double kExampleDelay = 0.3;

    // A user's route: edit button, and the cameras loaded from the server.
    static std::shared_ptr<MyRouteViewController> initwithMyRouteEty(std::shared_ptr<EtyMyRoute> route);
    // The example route: no edit button; it shows the cameras it came with after a short delay.
    static std::shared_ptr<MyRouteViewController> initExamplewithMyRouteEty(
        std::shared_ptr<EtyMyRoute> route);

    void changeStyleType(int styleType);
    void confiIsEditState() { isEditState_ = true; }
    void naviEditClick() override;
    void backAction() override;
    void callDeleteMyRoute() override;
    void changeView();

    std::function<void()> changeNameCompleted;
    std::function<void()> changeRouteCompleted;
    std::function<void()> deleteCompleted;

    const std::shared_ptr<EtyMyRoute>& attachEty() const { return attachEty_; }
    const std::shared_ptr<MyRouteView>& mainView() const { return mainView_; }
    int styleType() const { return styleType_; }
    bool isEditState() const { return isEditState_; }

private:
    MyRouteViewController() = default;
    static std::shared_ptr<MyRouteViewController> make(std::shared_ptr<EtyMyRoute> route, int controllerType);
    void setExapmleRoute();

    std::shared_ptr<EtyMyRoute> attachEty_;
    std::shared_ptr<MyRouteView> mainView_;
    int styleType_ = 0;
    bool isEditState_ = false;
};
