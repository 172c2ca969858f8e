/*
 * Shows one message sign at a time: setAttachCCTV clears the old subject, then sets the title,
 * starts the picture load through btnRefreshClick and shows the favourite state. The like, dislike
 * and favourite overrides act on the sign attached at the moment they are called.
 */
#include "cameras/MapVMSPopView.h"

#include "api/GlobalDatas.h"
#include "model/EtyModal.h"
#include "model/EtyVMS.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "ui/ImageUrlView.h"

using namespace platform;

namespace {

const NibRegistration kMapVMSPopViewLayout{MapVMSPopView::kClassName, [](NibObjects& objects) {
                                               auto view = std::make_shared<MapVMSPopView>();
                                               MapPicturePopView::layOut(*view);
                                               objects.addTopLevelObject(view);
                                           }};

}  // namespace

void MapVMSPopView::setAttachCCTV(std::shared_ptr<EtyVMS> sign) {
    startNewSubject();
    clearPicture();
    myAttachEty = std::move(sign);
    if (!myAttachEty) return;
    // A missing value leaves its line empty: region "A" without a poiname gives "A" over a blank
    // line.
    titleLb->setText(myAttachEty->region.value_or("") + "\n" + myAttachEty->poiname.value_or(""));
    btnRefreshClick();
    showFavouriteState(EtyModal::checkIsInFaviVMS(*myAttachEty));
}

// A new load replaces the one in flight, whose answer never arrives, so the indicator stops for the
// picture now asked for.
void MapVMSPopView::btnRefreshClick() {
    if (!myAttachEty) return;
    actView->startAnimating();
    clearPicture();
    // Holds the view weakly, so an answer that comes after the view is gone touches nothing. Both
    // callbacks of the load get this same handler.
    const auto stop = [weak = weak_from_this()] {
        if (auto view = std::static_pointer_cast<MapVMSPopView>(weak.lock())) view->actView->stopAnimating();
    };
    urlimgV->setImageWithURL(myAttachEty->imagepathfull.value_or(""), stop, stop);
}

void MapVMSPopView::requestLike(AckCallbacks callbacks) {
    GlobalDatas::likeVMS(myAttachEty, std::move(callbacks));
}

void MapVMSPopView::requestDislike(AckCallbacks callbacks) {
    GlobalDatas::dislikeVMS(myAttachEty, std::move(callbacks));
}

std::function<void()> MapVMSPopView::favouritesChange(bool add) {
    // The sign is captured now, so the change still applies to it if the view has moved on to
    // another sign by the time it runs.
    return [sign = myAttachEty, add] {
        if (!sign) return;
        if (add) {
            EtyModal::addFaviVMS(sign);
        } else {
            EtyModal::removeFaviVMS(*sign);
        }
    };
}
