/*
 * Fetches an event's picture, keeps it on the event and shows it in a list row. `attachToRow` uses
 * the kept picture if there is one and otherwise goes through `fetch`, whose callback sets the
 * row's image and tap. The event keeps the picture as fetched, while the row gets a reduced one.
 */
#include "events/EventPicture.h"

#include "api/NetWorkHelper.h"
#include "events/ItemEventDetailView.h"
#include "model/EtyEvent.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/GlobalNaviAction.h"
#include "ui/StringCategory.h"
#include "ui/ViewCategory.h"

using namespace platform;

namespace EventPicture {

namespace {

void showOnRow(ImageView& picture, std::shared_ptr<const Image> image,
               const std::shared_ptr<EtyEvent>& event) {
    picture.setImage(std::move(image));
    // The tap holds the event weakly, so a row does not keep it alive; once the event is gone, a
    // tap does nothing.
    setTapActionDirect(picture, [weak = std::weak_ptr(event)] {
        if (auto shown = weak.lock())
            GlobalNaviAction::PushComView(ItemEventDetailView::initViewWithEvent(shown));
    });
}

void narrow(Label& text) {
    Rect frame = text.frame();
    frame.size.width = kNarrowTextWidth;
    text.setFrame(frame);
}

}  // namespace

bool hasPictureAddress(const EtyEvent& event) {
    return event.imagePath.isString() && !event.imagePath.asString()->empty();
}

void fetch(const std::shared_ptr<EtyEvent>& event, std::function<void(std::shared_ptr<Image>)> fetched) {
    if (!event || !hasPictureAddress(*event)) return;
    const auto url = urlValue(*event->imagePath.asString());
    if (!url) return;
    NetWorkHelper::getImageFromUrl(*url,
                                   [event, fetched = std::move(fetched)](std::shared_ptr<Image> image) {
                                       // A failed load ends here without calling `fetched`, so a
                                       // caller waiting on it hears nothing.
                                       if (!image) return;
                                       event->tempImage = image;
                                       if (fetched) fetched(std::move(image));
                                   },
                                   {});
}

void attachToRow(const std::shared_ptr<ImageView>& picture, Label& text,
                 const std::shared_ptr<EtyEvent>& event) {
    if (event->tempImage) {
        narrow(text);
        showOnRow(*picture, event->tempImage, event);
    } else if (hasPictureAddress(*event)) {
        // Narrowed before the request, so the text does not wrap anew when the picture arrives; it
        // stays narrow if the load fails.
        narrow(text);
        // The row may be gone by the time the picture comes, hence the weak reference; the event
        // still keeps the picture for the next row.
        fetch(event, [weak = std::weak_ptr(picture), event](std::shared_ptr<Image> image) {
            if (auto shown = weak.lock())
                showOnRow(*shown, GlobalFunction::LitmitImgSize(kRowPictureSideLimit, *image), event);
        });
    }
}

}  // namespace EventPicture
