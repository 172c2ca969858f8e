/*
 * Registers a builder that gives a new view the shared layout, then adds a heading label of its
 * own on loading. The label exists only after awakeFromNib, so setAttachEvent must come later.
 */
#include "cameras/MapTrafficEyePopView.h"

#include "model/EtyTrafficEyes.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"

using namespace platform;

namespace {

const NibRegistration kMapTrafficEyePopViewLayout{MapTrafficEyePopView::kClassName, [](NibObjects& objects) {
                                                      auto view = std::make_shared<MapTrafficEyePopView>();
                                                      MapTextPopView::layOut(*view);
                                                      objects.addTopLevelObject(view);
                                                  }};

}  // namespace

void MapTrafficEyePopView::awakeFromNib() {
    MapTextPopView::awakeFromNib();
    // Sized from the inner area that layOut made, 266 by 152.
    slb = std::make_shared<Label>(innerContentView->bounds());
    slb->setFont(Font::boldSystemFont(15));
    slb->setTextAlignment(TextAlignment::Center);
    slb->setNumberOfLines(0);
    innerContentView->addSubview(slb);
}

// Keeps the camera but reads nothing from it, so the heading is the same even for null.
void MapTrafficEyePopView::setAttachEvent(std::shared_ptr<EtyTrafficEyes> camera) {
    myAttachEty = std::move(camera);
    slb->setText(kHeading);
}
