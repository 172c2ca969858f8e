/*
 * Gives the snapshot pager its camera-specific parts: reading the favourite state, sending a
 * change to the service, recording it in the app's model and limiting the size of shared pictures.
 */
#include "cameras/ItemGetServiceCCTVPopView.h"

#include "api/GlobalDatas.h"
#include "cameras/SnapshotShareSheet.h"
#include "model/EtyModal.h"
#include "platform/ui/controller/Nib.h"

namespace {

const platform::NibRegistration kItemGetServiceCCTVPopViewLayout{
    ItemGetServiceCCTVPopView::kClassName, [](platform::NibObjects& objects) {
        objects.addTopLevelObject(SnapshotPopPager::laidOut(std::make_shared<ItemGetServiceCCTVPopView>()));
    }};

}  // namespace

bool ItemGetServiceCCTVPopView::isFavourite(size_t index) const {
    return EtyModal::checkIsInFavi(entity(index));
}

void ItemGetServiceCCTVPopView::sendFavourite(size_t index, bool add, AckCallbacks callbacks) {
    if (add)
        GlobalDatas::likeCCTV(attachList[index], std::move(callbacks));
    else
        GlobalDatas::dislikeCCTV(attachList[index], std::move(callbacks));
}

// Changes nothing by itself: the model is updated when the returned function is run. That function
// holds the camera and not the index, so it still applies to the right camera if the list has
// changed by then.
std::function<void()> ItemGetServiceCCTVPopView::favouriteKeeper(size_t index, bool add) {
    return [camera = attachList[index], add] {
        if (add)
            EtyModal::addFavicctv(camera);
        else
            EtyModal::removeFavicctv(*camera);
    };
}

std::optional<int> ItemGetServiceCCTVPopView::shareSizeLimit() const {
    return SnapshotShareSheet::kImageLimit;
}
