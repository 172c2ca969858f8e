/*
 * Builds the shared picture pop view and runs its favourite button. layOut makes the fixed parts;
 * awakeFromNib needs them, adds the picture view and spinner, and connects the buttons. A
 * favourite tap goes through faviAction to changeFavourite, which sends the subclass's request and
 * afterwards updates the model and, if subject_ has not moved on, the button.
 */
#include "cameras/MapPicturePopView.h"

#include "cameras/FavouriteChange.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/ButtonCategory.h"
#include "ui/ImageUrlView.h"
#include "ui/ViewPlacement.h"
#include "ui/WeakOf.h"

using namespace platform;

void MapPicturePopView::layOut(MapPicturePopView& view) {
    view.setFrame(Rect::make(0, 0, 300, 276));
    view.setBackgroundColor(Color{1, 1, 1, 1});
    view.layer().setCornerRadius(6);
    view.setClipsToBounds(true);
    view.titleLb = std::make_shared<Label>(Rect::make(12, 8, 192, 42));
    view.titleLb->setNumberOfLines(2);
    view.titleLb->setFont(Font::boldSystemFont(15));
    view.titleLb->setTextColor(Color{0.10, 0.16, 0.22, 1});
    view.refreshBtn = std::make_shared<Button>(Rect::make(210, 9, 38, 38));
    setBackImgByImgName(*view.refreshBtn, "btnMapPopRefresh");
    view.faviBtn = std::make_shared<Button>(Rect::make(254, 9, 38, 38));
    setBackImgByImgName(*view.faviBtn, kNotFaviImage);
    view.contentView = std::make_shared<View>(Rect::make(10, 56, 280, 210));
    view.contentView->setBackgroundColor(Color{0.13, 0.15, 0.18, 1});
    for (const std::shared_ptr<View>& part : std::initializer_list<std::shared_ptr<View>>{
             view.titleLb, view.refreshBtn, view.faviBtn, view.contentView})
        view.addSubview(part);
}

void MapPicturePopView::awakeFromNib() {
    actView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::White);
    actView->setHidesWhenStopped(true);
    titleLb->setText("");
    urlimgV = std::make_shared<ImageUrlView>(contentView->bounds());
    contentView->addSubview(urlimgV);
    addSubviewAtCenter(*urlimgV, actView);
    // The buttons belong to this view, so their actions hold a bare this.
    setClickAction(*refreshBtn, [this] { btnRefreshClick(); });
    setClickAction(*faviBtn, [this] { faviAction(); });
}

// Also drops a picture still on its way for the thing shown before.
void MapPicturePopView::clearPicture() {
    urlimgV->setAttachImage(nullptr, false);
}

void MapPicturePopView::showFavouriteState(bool inFavi) {
    // Flag and picture change together, because faviAction decides from the flag what the next tap
    // does.
    currentInFavi = inFavi;
    setBackImgByImgName(*faviBtn, inFavi ? kFaviImage : kNotFaviImage);
}

void MapPicturePopView::faviAction() {
    if (!currentInFavi) return changeFavourite(true);
    // The view can go away while the question is open, so the answer holds it weakly.
    favouritechange::askBeforeRemoving(*this, [weak = weakOf(*this)] {
        if (auto self = weak.lock()) self->changeFavourite(false);
    });
}

// The model follows the server for the thing the request was about; the button only while the view
// still shows it.
void MapPicturePopView::changeFavourite(bool add) {
    // favouritesChange is called in the capture, before any answer, which binds the model change
    // to the thing shown at the tap. Called inside the callback it would pick whatever is shown by
    // then.
    favouritechange::sendUnderMask(
        add,
        [this, add](AckCallbacks callbacks) {
            add ? requestLike(std::move(callbacks)) : requestDislike(std::move(callbacks));
        },
        [weak = weakOf(*this), subject = subject_, add, changeModel = favouritesChange(add)] {
            changeModel();
            const auto view = weak.lock();
            // A request sent under subject 3 leaves the button alone once the view has reached
            // subject 4.
            if (view && view->isShowing(subject)) view->showFavouriteState(add);
        });
}
