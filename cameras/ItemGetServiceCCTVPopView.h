#pragma once
#include "cameras/SnapshotPopPager.h"
#include "model/EtyCCTV.h"

// The full-screen camera pager over a camera screen: one zoomable snapshot per camera, the shown
// camera's name and time, and refresh, favourite and share buttons (snapshots are shared at most 300
// points on their longer side).
class ItemGetServiceCCTVPopView : public SnapshotPopPagerOf<ItemGetServiceCCTVPopView, EtyCCTV> {
public:
    static constexpr const char* kClassName = "ItemGetServiceCCTVPopView";

private:
    std::optional<std::string> titleOf(size_t index) const override { return entity(index).cctvName; }
    std::optional<std::string> timeOf(size_t index) const override { return entity(index).modified; }
    std::optional<std::string> urlOf(size_t index) const override { return entity(index).cctvURL; }
    bool isFavourite(size_t index) const override;
    void sendFavourite(size_t index, bool add, AckCallbacks callbacks) override;
    std::function<void()> favouriteKeeper(size_t index, bool add) override;
    std::optional<int> shareSizeLimit() const override;
};
