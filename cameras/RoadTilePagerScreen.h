#pragma once
#include "api/ApiResults.h"
#include "cameras/LatestListCallbacks.h"
#include "cameras/PictureTileGrid.h"
#include "ui/CommonView.h"
#include "ui/WeakOf.h"
#include "ui/ZelTableView.h"

#include <memory>
#include <vector>

namespace platform {
class ActivityIndicatorView;
class Image;
class Label;
class NibObjects;
class ScrollView;
class TableViewCell;
}  // namespace platform
class HorizontalTilePager;

// A screen of pictures by road: the upper area pages through the chosen road's pictures four to a
// page with a "page/pages" label under them; the lower area lists the roads. Choosing a road empties
// the pager, holds the list still and loads that road's entities; an answer for a road chosen before
// the last one is dropped. The camera and sign screens differ in their rows and requests.
class RoadTilePagerScreen : public CommonView {
public:
    // The interface file of every such screen: the pager across the top, one page wide; the road list
    // fills what is left below it.
    static std::shared_ptr<platform::View> laidOut(std::shared_ptr<RoadTilePagerScreen> screen);

    void showCCTVByPageIndex(int page);

    // From the layout.
    std::shared_ptr<platform::View> topV;
    std::shared_ptr<platform::View> topContainerV;
    std::shared_ptr<platform::ScrollView> sc;
    std::shared_ptr<platform::View> bottomV;
    std::shared_ptr<platform::ActivityIndicatorView> actV;
    std::shared_ptr<platform::ActivityIndicatorView> actVTop;

    // Made in code.
    std::shared_ptr<ZelTableView> tbV;
    std::shared_ptr<HorizontalTilePager> pager;
    std::shared_ptr<platform::Label> lbNavi;  // "page/pages"; none while no list is shown
    double cellHei = 44;
    float kPicWidth = 130;
    float kPicHeight = 106;
    int pageColCount = 2;
    int pageRowCount = 2;
    int currentPage = 0;

protected:
    void initUIAndEvents();
    void clearPreData();
    // Lays the tiles out with a new page label and shows the first page.
    void initPagerShape(const std::vector<PictureTileGrid::Tile>& tiles);

    // The callbacks of the request for the roads: the list's spinner turns until the answer is in.
    template <class Road>
    ListCallbacks<Road> roadsCallbacks(std::function<void(RecordList<Road>)> arrived) {
        startRoadsSpinner();
        return latestListCallbacks<Road>([weak = weakOf(*this)] { return weak.lock() != nullptr; },
                                         std::move(arrived), [this] { stopRoadsSpinner(); });
    }
    // The callbacks of a road's list: the pager waits empty with the list held still until the answer
    // is in; only the answer of the road chosen last counts.
    template <class T>
    ListCallbacks<T> roadListCallbacks(std::function<void(RecordList<T>)> arrived) {
        clearPreData();
        startRoadLoad();
        return latestListCallbacks<T>(isLatestRoad(), std::move(arrived), [this] { endRoadLoad(); });
    }

    virtual std::shared_ptr<ZelSectionArray> roadRows() const = 0;
    virtual std::shared_ptr<platform::TableViewCell> cellFor(const ZelRowObject& row) = 0;
    virtual void rowTapped(const ZelRowObject& row) = 0;
    virtual void keepTilePicture(int index, std::shared_ptr<platform::Image> picture) = 0;
    virtual void handleTap(int index) = 0;

private:
    void startRoadsSpinner();
    void stopRoadsSpinner();
    void startRoadLoad();
    std::function<bool()> isLatestRoad();
    void endRoadLoad();

    int roadGeneration_ = 0;  // the road asked for last; older answers are dropped
};
