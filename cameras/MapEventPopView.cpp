/*
 * Puts an event's text into a scrolling label inside the shared text pop view. The label is made
 * in awakeFromNib, which must have run before setAttachEvent writes to it.
 */
#include "cameras/MapEventPopView.h"

#include "model/EtyEvent.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "ui/ZelScrollLabel.h"

using namespace platform;

namespace {

const NibRegistration kMapEventPopViewLayout{MapEventPopView::kClassName, [](NibObjects& objects) {
                                                 auto view = std::make_shared<MapEventPopView>();
                                                 MapTextPopView::layOut(*view);
                                                 objects.addTopLevelObject(view);
                                             }};

}  // namespace

void MapEventPopView::awakeFromNib() {
    MapTextPopView::awakeFromNib();
    // Sized from innerContentView, so that view must already have its frame from the layout.
    slb = std::make_shared<ZelScrollLabel>(innerContentView->bounds(), true);
    slb->contentLabel().setFont(Font::boldSystemFont(15));
    innerContentView->addSubview(slb);
}

void MapEventPopView::setAttachEvent(std::shared_ptr<EtyEvent> event) {
    myAttachEty = std::move(event);
    slb->setText(myAttachEty ? GlobalFunction::getSaveString(myAttachEty->content) : "");
}
