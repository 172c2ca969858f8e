#pragma once
#include "cameras/CallModifyMyRouteNameDelegate.h"
#include "ui/CommonController.h"

#include <functional>
#include <memory>
#include <string>

class CreateMyRouteView;
class EtyMyRoute;

// The route-name step of the route editor: it names a new route and goes on to the camera step, or
// renames an existing route and saves the new name at once.
class CreateMyRouteViewController : public CommonController, public CallModifyMyRouteNameDelegate {
public:
    static std::shared_ptr<CreateMyRouteViewController> inits();  // "创建我的路线"
    static std::shared_ptr<CreateMyRouteViewController> initsFromEdit(std::shared_ptr<EtyMyRoute> route);

    void changeStyleType(int styleType);
    void viewDidAppear(bool animated) override;
    // Saves the route under the new name, keeping its id and cameras.
    void callModifyMyRouteName(const std::string& name) override;

    std::shared_ptr<EtyMyRoute> attachMyRoute;
    std::function<void()> changeNameCompleted;
    std::function<void()> addRouteCompleted;

    const std::shared_ptr<CreateMyRouteView>& contentV() const { return contentV_; }
    int styleType() const { return styleType_; }

private:
    CreateMyRouteViewController() = default;
    static std::shared_ptr<CreateMyRouteViewController> make(const std::string& title, bool modify);
    void nameSaved(const std::shared_ptr<EtyMyRoute>& route);

    std::shared_ptr<CreateMyRouteView> contentV_;
    int styleType_ = 0;
};
