/*
 * Connects the sign pager to the favourites: the model answers whether a sign is one, the server
 * is told of a change, and the model's own list is updated by a separate function that
 * favouriteKeeper hands out.
 */
#include "diagrams/ItemGetServiceVMSPopView.h"

#include "api/GlobalDatas.h"
#include "model/EtyModal.h"
#include "platform/ui/controller/Nib.h"

namespace {

const platform::NibRegistration kItemGetServiceVMSPopViewLayout{
    ItemGetServiceVMSPopView::kClassName, [](platform::NibObjects& objects) {
        objects.addTopLevelObject(SnapshotPopPager::laidOut(std::make_shared<ItemGetServiceVMSPopView>()));
    }};

}  // namespace

bool ItemGetServiceVMSPopView::isFavourite(size_t index) const {
    return EtyModal::checkIsInFaviVMS(entity(index));
}

void ItemGetServiceVMSPopView::sendFavourite(size_t index, bool add, AckCallbacks callbacks) {
    if (add)
        GlobalDatas::likeVMS(attachList[index], std::move(callbacks));
    else
        GlobalDatas::dislikeVMS(attachList[index], std::move(callbacks));
}

std::function<void()> ItemGetServiceVMSPopView::favouriteKeeper(size_t index, bool add) {
    // Holds the sign itself instead of the pager or an index, so it can still run once the pager
    // is gone.
    return [sign = attachList[index], add] {
        if (add)
            EtyModal::addFaviVMS(sign);
        else
            EtyModal::removeFaviVMS(*sign);
    };
}
