/*
 * Loads each page of the diagram pager in two steps: a request for the newest address, then the
 * picture from that address. The callbacks hold the pager weakly, so an answer that comes after it
 * is gone does nothing. A failed request and a missing connection share one handler, which puts
 * the error picture on the page.
 */
#include "diagrams/ItemGetServiceSimPicPopView.h"

#include "api/GlobalDatas.h"
#include "cameras/SnapshotShareSheet.h"
#include "platform/ui/controller/Nib.h"
#include "ui/WeakOf.h"
#include "ui/ZelUrlImageCropperView.h"

namespace {

const platform::NibRegistration kItemGetServiceSimPicPopViewLayout{
    ItemGetServiceSimPicPopView::kClassName, [](platform::NibObjects& objects) {
        objects.addTopLevelObject(SnapshotPopPager::laidOut(std::make_shared<ItemGetServiceSimPicPopView>()));
    }};

}  // namespace

// The gallery's address may be old: the server names the newest picture first, and the diagram keeps
// that address. Whatever fails ends in the error picture, a reload included.
void ItemGetServiceSimPicPopView::loadPicture(size_t index, bool) {
    // The page may have no picture view at the moment, hence the check here and again when the
    // answer arrives.
    if (const auto view = pictureViewOf(index)) view->setProccessing();
    const auto errorPicture = [weak = weakOf(*this), index] {
        if (const auto self = weak.lock()) self->showErrorPicture(index);
    };
    GlobalDatas::fetchSJGTLatestURLByEty(
        attachList[index], {
                               .completed =
                                   [weak = weakOf(*this), index](std::shared_ptr<EtyServiceSimPic>) {
                                       const auto self = weak.lock();
                                       if (!self) return;
                                       if (const auto view = self->pictureViewOf(index))
                                           view->setProccessing();
                                       // The address is read only here, as one taken before the
                                       // request would be the old one.
                                       self->loadPictureFrom(index, self->urlOf(index), true);
                                   },
                               .failure = [errorPicture](platform::Json) { errorPicture(); },
                               .offline = errorPicture,
                           });
}

std::optional<int> ItemGetServiceSimPicPopView::shareSizeLimit() const {
    return SnapshotShareSheet::kImageLimit;
}
