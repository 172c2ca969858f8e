#pragma once
#include "model/EtyCCTV.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <vector>

namespace platform {
class Label;
class ScrollView;
}  // namespace platform
class ImageUrlView;
class ItemNearScrollTipView;

// The cameras near the device, four at a time as server pages: the page label, a grid of up to four
// snapshots with their road and camera names, and a hint strip above and below. Pulling the grid down
// past 45 points and letting go loads the previous page, pulling it up past 45 points the next one.
// The snapshots are only to look at. Nothing loads before setStart. An answer longer than a page
// scrolls; tiles are made only for the rows in view and reused as rows come and go, so a long answer
// costs what the screen shows.
class ItemNearCCTVView : public platform::View, private platform::ScrollViewDelegate {
public:
    static constexpr const char* kClassName = "ItemNearCCTVView";
    static constexpr int kPageSize = 4;
    static constexpr int kAround = 500000000;  // metres: the whole city
    static constexpr double kFlipDistance = 45;
    static constexpr double kTileWidth = 148;
    static constexpr double kTileHeight = 120;
    enum Action { ActionFirstLoad = -1, ActionNextPage = 0, ActionPreviousPage = 2 };

    ItemNearCCTVView();
    ~ItemNearCCTVView() override;

    void setStart();  // the first call loads the first page; later calls do nothing
    void fillDatasWithIndex(int page);
    // Loads the server page (from 0) unless a load runs; the shown page changes only when it has cameras.
    void fillDatasWithIndex(int page, int action);
    void refreshLBName();
    void checkTipViewState();
    void fillData();
    void clearAction();

    // Interface file.
    std::shared_ptr<platform::ScrollView> contentScroll;
    std::shared_ptr<platform::View> innerview;
    std::shared_ptr<platform::Label> lbname;
    std::shared_ptr<platform::View> upTipViewContainer;
    std::shared_ptr<platform::View> downTipContainer;

    std::shared_ptr<ItemNearScrollTipView> upTip;
    std::shared_ptr<ItemNearScrollTipView> downTip;
    int index() const { return index_; }
    bool isEnd() const { return isEnd_; }
    bool isgettingData() const { return isgettingData_; }
    const EtyCCTVList& attachCCTVList() const { return attachCCTVList_; }
    // The tiles in view, in the order of their cameras.
    std::vector<std::shared_ptr<ImageUrlView>> imageArray() const;

private:
    void awakeFromNib() override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate) override;
    void showPage(EtyCCTVList cameras, int page, int action);

    struct Tile {
        std::shared_ptr<ImageUrlView> picture;
        std::shared_ptr<platform::Label> caption;
    };
    double rowPitch() const;
    platform::Rect tileFrame(int index) const;
    void showTilesInView();
    Tile makeTile() const;
    void showCamera(const Tile& tile, int index) const;

    int index_ = 0;
    bool isEnd_ = false;
    bool isgettingData_ = false;
    bool beenStart_ = false;
    EtyCCTVList attachCCTVList_;
    std::vector<Tile> shownTiles_;  // the cameras from firstShown_ on
    int firstShown_ = 0;
    std::vector<Tile> spareTiles_;  // out of view, kept for reuse
};
