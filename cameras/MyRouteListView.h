#pragma once
#include "model/EtyMyRoute.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>

namespace platform {
class ActivityIndicatorView;
class TableView;
}  // namespace platform

struct DemoRouteResult;

// The route list: the example route everybody shares, then six rows for the user's own routes, the
// rows no route fills offering to create one. Each row opens its route page or the route editor.
class MyRouteListView : public platform::View,
                        private platform::TableViewDataSource,
                        private platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "MyRouteListView";
    static constexpr int kRouteRows = 6;

    void awakeFromNib() override;
    // The user's routes; a later load supersedes one still in flight.
    void getData();
    // The example route; the list ignores touches while it loads.
    void getDemoData();
    void setMyRouteEtys(EtyMyRouteList routes);

    // An example route built here from seven fixed cameras, each given its newest snapshot in turn;
    // the completion runs with the route after the last, and not at all when a request fails.
    static void createExampleEtyMyRouteWithCompletionAction(
        std::function<void(std::shared_ptr<EtyMyRoute>)> completion);
    static void getCCTV(const std::shared_ptr<EtyCCTV>& camera, std::function<void()> completion);

    const EtyMyRouteList& myRouteEtys() const { return myRouteEtys_; }
    const std::shared_ptr<platform::TableView>& theTableView() const { return theTableView_; }
    void setTheTableView(std::shared_ptr<platform::TableView> table) { theTableView_ = std::move(table); }
    const std::shared_ptr<EtyMyRoute>& demoEty() const { return demoEty_; }

    std::shared_ptr<platform::ActivityIndicatorView> actV;

private:
    int numberOfSectionsInTableView(platform::TableView&) override { return 2; }
    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    std::optional<std::string> titleForHeaderInSection(platform::TableView&, int section) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

    void openRow(platform::IndexPath indexPath);
    void showDemo(const DemoRouteResult& demo);

    std::shared_ptr<platform::TableView> theTableView_;
    std::shared_ptr<EtyMyRoute> demoEty_;
    EtyMyRouteList myRouteEtys_;
    int routesGeneration_ = 0;
    int demoGeneration_ = 0;
};
