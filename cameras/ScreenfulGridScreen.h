#pragma once
#include "cameras/LatestListCallbacks.h"
#include "platform/core/RunLoop.h"
#include "ui/CommonView.h"
#include "ui/WeakOf.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class ActivityIndicatorView;
class Image;
class Label;
class ScrollView;
}  // namespace platform
class VerticalScreenfulGrid;
class ZelPushRefreshHelper;

// A screen of picture tiles two across in a vertical grid, a screenful (two rows, three on a tall
// screen) at a time; a tapped picture opens the screen's pop-up pager. The favourite cameras and signs,
// the diagram gallery and the older sign screen are such screens; they differ in where their list
// comes from and how their tiles look.
class ScreenfulGridScreen : public CommonView {
public:
    // The interface file of every such screen: the grid fills the content area, the spinner sits in
    // its middle.
    static std::shared_ptr<platform::View> laidOut(std::shared_ptr<ScreenfulGridScreen> screen);

    ScreenfulGridScreen();
    ~ScreenfulGridScreen() override;

    // Reads the list again and lays the grid out anew.
    virtual void getData() = 0;

    // From the layout.
    std::shared_ptr<platform::ScrollView> sc;
    std::shared_ptr<platform::ActivityIndicatorView> actV;

    // Made in code.
    std::unique_ptr<ZelPushRefreshHelper> refresher;  // none where the grid is not pulled
    std::shared_ptr<platform::Label> emptyNotice;     // made the first time a list is empty
    std::shared_ptr<VerticalScreenfulGrid> grid;
    float kPicWidth = 148;
    float kPicHeight = 120;
    int pageColCount = 2;
    int pageRowCount = 2;
    int currentPage = 0;

protected:
    static constexpr double kReadPause = 0.2;  // lets the pulled header show before the grid changes

    // Dark background, the rows a screenful holds on this screen, and the grid with its captions at
    // `captionTop` in each tile.
    void makeGrid(double captionTop);
    // Pulling the grid down runs getData.
    void addPullToRefresh();
    // One line in the middle of the grid that says why it holds nothing; none when `text` is empty.
    void showEmptyNotice(const std::string& text);
    // A local list: read after a short pause, with the grid held still meanwhile.
    void readAfterPause(std::function<void()> read);
    // The callbacks of a server list, with the grid held still and the spinner turning until the
    // answer is in; `arrived` gets only the answer asked for last.
    template <class T>
    ListCallbacks<T> listCallbacks(std::function<void(RecordList<T>)> arrived) {
        startListLoad();
        return latestListCallbacks<T>(
            isLatestList(),
            [this, arrived = std::move(arrived)](RecordList<T> list) {
                arrived(std::move(list));
                listLaidOut();
            },
            [this] { endListLoad(); });
    }

    virtual void keepTilePicture(int index, std::shared_ptr<platform::Image> picture) = 0;
    virtual void handleTap(int index) = 0;
    // A screenful has come to rest and its tiles are loading.
    virtual void screenfulShown(int page) { currentPage = page; }

private:
    void startListLoad();
    std::function<bool()> isLatestList();
    void listLaidOut();
    void endListLoad();

    int listGeneration_ = 0;
    platform::TimerId readPause_ = 0;
};
