/*
 * Fills the shared picture pop view with one camera and loads its snapshot. setAttachCCTV stores
 * the camera and runs btnRefreshClick, whose answer holds the address that urlimgV then loads.
 * Late snapshot answers are told apart by refreshRound_, late favourite answers by the base
 * class's subject. For the favourite button the base class calls the request methods and
 * favouritesChange defined here.
 */
#include "cameras/MapCCTVPopView.h"

#include "api/GlobalDatas.h"
#include "model/EtyCCTV.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "ui/ImageUrlView.h"

using namespace platform;

namespace {

const NibRegistration kMapCCTVPopViewLayout{MapCCTVPopView::kClassName, [](NibObjects& objects) {
                                                auto view = std::make_shared<MapCCTVPopView>();
                                                MapPicturePopView::layOut(*view);
                                                objects.addTopLevelObject(view);
                                            }};

}  // namespace

void MapCCTVPopView::setAttachCCTV(std::shared_ptr<EtyCCTV> camera) {
    startNewSubject();
    clearPicture();
    ++refreshRound_;  // an answer still on its way belongs to the camera shown before
    // The earlier request's last callback now fails its round check and no longer stops the
    // spinner, so it is stopped here; with a null camera nothing else would do it.
    actView->stopAnimating();
    myAttachEty = std::move(camera);
    if (!myAttachEty) return;
    titleLb->setText(myAttachEty->roadName.value_or("") + "\n" + myAttachEty->cctvName.value_or(""));
    btnRefreshClick();
    showFavouriteState(EtyModal::checkIsInFavi(*myAttachEty));
}

// The answer belongs to the latest refresh: once the view refreshed again or shows another camera, an
// earlier answer is dropped, so it never puts one camera's picture under another's name.
void MapCCTVPopView::btnRefreshClick() {
    if (!myAttachEty) return;
    actView->startAnimating();
    clearPicture();
    // If a second refresh moves the round from 4 to 5, the first one's callbacks find 4 != 5 and
    // touch neither the picture nor the spinner.
    const std::uint64_t round = ++refreshRound_;
    const std::weak_ptr<View> weak = weak_from_this();
    const auto shownStill = [weak, round]() -> std::shared_ptr<MapCCTVPopView> {
        auto view = std::static_pointer_cast<MapCCTVPopView>(weak.lock());
        return view && view->refreshRound_ == round ? view : nullptr;
    };
    GlobalDatas::getCCTVByCCTV(
        myAttachEty, {
                         .completed =
                             [shownStill](Json answer) {
                                 if (auto view = shownStill())
                                     view->urlimgV->setImageWithURL(
                                         GlobalFunction::getSaveString(answer["imagepathfull"]), {}, {});
                             },
                         .finally =
                             [shownStill] {
                                 if (auto view = shownStill()) view->actView->stopAnimating();
                             },
                     });
}

void MapCCTVPopView::requestLike(AckCallbacks callbacks) {
    GlobalDatas::likeCCTV(myAttachEty, std::move(callbacks));
}

void MapCCTVPopView::requestDislike(AckCallbacks callbacks) {
    GlobalDatas::dislikeCCTV(myAttachEty, std::move(callbacks));
}

std::function<void()> MapCCTVPopView::favouritesChange(bool add) {
    // The camera is captured now because the view may show another one by the time the change is
    // run.
    return [camera = myAttachEty, add] {
        if (!camera) return;
        if (add) {
            EtyModal::addFavicctv(camera);
        } else {
            EtyModal::removeFavicctv(*camera);
        }
    };
}
