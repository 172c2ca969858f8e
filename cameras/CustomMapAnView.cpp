#include "cameras/CustomMapAnView.h"

#include "platform/ui/animation/HaloLayer.h"
#include "platform/ui/controls/ImageView.h"
#include "ui/ViewCategory.h"
#include "ui/ViewPlacement.h"

using namespace platform;

CustomMapAnView::CustomMapAnView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : AnnotationView(std::move(annotation), std::move(reuseIdentifier)),
      halo_(std::make_shared<HaloLayer>()) {}

void CustomMapAnView::setCustomImage(std::shared_ptr<const Image> image) {
    if (imgV) imgV->removeFromSuperview();
    const Size size = image ? pointSize(*image) : Size{};
    setBounds(Rect{bounds().origin, size});
    if (superview()) superview()->setNeedsLayout();
    imgV = std::make_shared<ImageView>(std::move(image));
    imgV->setFrame(Rect{{0, 0}, size});
    addSubviewAtCenter(*this, imgV);
    setUserInteractionEnabled(true);
    setTapActionDirect(*imgV, [this] { selectAction(); });
}

void CustomMapAnView::selectAction() {
    if (clickBlock) clickBlock();
}

void CustomMapAnView::startPulsing() {
    halo_->setPosition(Point{bounds().width() / 2, bounds().height()});
    layer().insertSublayer(halo_, 0);
}

void CustomMapAnView::stopPulsing() {
    halo_->removeFromSuperlayer();
}
