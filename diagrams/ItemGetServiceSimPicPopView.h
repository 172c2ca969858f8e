#pragma once
#include "cameras/SnapshotPopPager.h"
#include "model/EtyServiceSimPic.h"

// The full-screen pager over the diagram gallery: one zoomable diagram per page with its name and
// time, a reload and a share button, no favourites. Every load first asks the server for the newest
// picture address of the diagram; shared diagrams are at most 300 points on their longer side.
class ItemGetServiceSimPicPopView : public SnapshotPopPagerOf<ItemGetServiceSimPicPopView, EtyServiceSimPic> {
public:
    static constexpr const char* kClassName = "ItemGetServiceSimPicPopView";

private:
    std::optional<std::string> titleOf(size_t index) const override { return entity(index).imagename; }
    std::optional<std::string> timeOf(size_t index) const override { return entity(index).modified; }
    std::optional<std::string> urlOf(size_t index) const override { return entity(index).imagepath; }
    void loadPicture(size_t index, bool firstLoad) override;
    bool offersFavourite() const override { return false; }
    std::optional<int> shareSizeLimit() const override;
};
