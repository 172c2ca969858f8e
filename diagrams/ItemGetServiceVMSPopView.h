#pragma once
#include "cameras/SnapshotPopPager.h"
#include "model/EtyVMS.h"

// The full-screen sign pager over a sign screen: one zoomable board picture per sign, the shown
// sign's name and picture time, and reload, favourite and share buttons. The board is shared as shown.
class ItemGetServiceVMSPopView : public SnapshotPopPagerOf<ItemGetServiceVMSPopView, EtyVMS> {
public:
    static constexpr const char* kClassName = "ItemGetServiceVMSPopView";

private:
    std::optional<std::string> titleOf(size_t index) const override { return entity(index).poiname; }
    std::optional<std::string> timeOf(size_t index) const override { return entity(index).modified; }
    std::optional<std::string> urlOf(size_t index) const override { return entity(index).imagepathfull; }
    bool isFavourite(size_t index) const override;
    void sendFavourite(size_t index, bool add, AckCallbacks callbacks) override;
    std::function<void()> favouriteKeeper(size_t index, bool add) override;
    std::optional<int> shareSizeLimit() const override { return std::nullopt; }
};
