#pragma once
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>

namespace platform {
class Button;
class TableView;
}  // namespace platform
class CallModifyMyRouteNameDelegate;
class CreateMyRouteViewCell;

// The route-name form: one row with the name field, which starts as "我的路线" with the keyboard up,
// and a commit button. Creating, the commit opens the camera step with the name; renaming, it hands
// the name to the delegate.
class CreateMyRouteView : public platform::View,
                          private platform::TableViewDataSource,
                          private platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "CreateMyRouteView";
    static constexpr const char* kStartName = "我的路线";

    void awakeFromNib() override;

    void setIsModify(bool modify) { isModify_ = modify; }
    bool isModify() const { return isModify_; }
    void setDelegate(CallModifyMyRouteNameDelegate* delegate) { delegate_ = delegate; }  // not owned
    void changeStyleType(int styleType) { styleType_ = styleType; }
    int styleType() const { return styleType_; }
    std::function<void()> addRouteCompleted;  // the camera step created the route

    void addCCTVButtonPressed();
    // Gives the name field the keyboard, so typing goes there without a tap.
    void focusNameField();

    std::shared_ptr<platform::TableView> backV;
    std::shared_ptr<platform::Button> commitButton;
    const std::shared_ptr<CreateMyRouteViewCell>& cell() const { return cell_; }

private:
    int numberOfRowsInSection(platform::TableView&, int) override { return 1; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override {
        return 44;
    }
    std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 30; }

    std::shared_ptr<CreateMyRouteViewCell> cell_;
    bool isModify_ = false;
    int styleType_ = 0;
    CallModifyMyRouteNameDelegate* delegate_ = nullptr;
};
