#include "cameras/CustomMapAnView.h"

#include "platform/ui/animation/HaloLayer.h"
#include "platform/ui/controls/ImageView.h"
#include "ui/ViewCategory.h"
#include "ui/ViewPlacement.h"

using namespace platform;

CustomMapAnView::CustomMapAnView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : AnnotationView(std::move(annotation), std::move(reuseIdentifier)) {}

// A marker the map reuses keeps its picture view and its tap, and takes the new picture's size.
void CustomMapAnView::setCustomImage(std::shared_ptr<const Image> image) {
    const Size size = image ? pointSize(*image) : Size{};
    if (imgV && imgV->image() == image && bounds().size == size) return;
    setBounds(Rect{bounds().origin, size});
    if (superview()) superview()->setNeedsLayout();
    if (!imgV) {
        imgV = std::make_shared<ImageView>(image);
        setUserInteractionEnabled(true);
        setTapActionDirect(*imgV, [this] { selectAction(); });
    }
    imgV->setImage(std::move(image));
    imgV->setFrame(Rect{{0, 0}, size});
    addSubviewAtCenter(*this, imgV);
}

void CustomMapAnView::selectAction() {
    if (clickBlock) clickBlock();
}

// The halo is made when it first pulses: few markers ever do.
void CustomMapAnView::startPulsing() {
    if (!halo_) halo_ = std::make_shared<HaloLayer>();
    halo_->setPosition(Point{bounds().width() / 2, bounds().height()});
    layer().insertSublayer(halo_, 0);
}

void CustomMapAnView::stopPulsing() {
    if (halo_) halo_->removeFromSuperlayer();
}
