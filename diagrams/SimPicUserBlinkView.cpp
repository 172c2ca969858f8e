/*
 * Lays out a 30-point position marker and pulses its ring by chaining animations. The builder
 * makes the view tree and is registered under the class name; initView takes a marker from inits
 * and colours it. startBlink raises markAnimate and runs the first pulse, and the end of each
 * pulse starts the next while the flag is still set.
 */
#include "diagrams/SimPicUserBlinkView.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/Inits.h"
#include "ui/WeakOf.h"

using namespace platform;

namespace {

constexpr double kSize = 30;
constexpr double kRing = 16;
constexpr double kDot = 10;

// Half the leftover space goes before the square: (30 - 16) / 2 = 7 for the ring, (30 - 10) / 2 =
// 10 for the dot.
Rect centred(double side) {
    return Rect::make((kSize - side) / 2, (kSize - side) / 2, side, side);
}

void buildSimPicUserBlinkView(NibObjects& objects) {
    auto marker = std::make_shared<SimPicUserBlinkView>();
    marker->setFrame(Rect::make(0, 0, kSize, kSize));
    marker->view0 = std::make_shared<View>(centred(kRing));
    marker->view1 = std::make_shared<View>(centred(kDot));
    marker->imgV = std::make_shared<ImageView>(centred(kDot));
    marker->imgV->setImage(imageNamed("simPicUserDot"));
    marker->addSubview(marker->view0);
    marker->addSubview(marker->view1);
    marker->view1->addSubview(marker->imgV);
    // Inside view1 the frame counts from that view's corner, so the 10, 10 origin given above
    // would shift the picture out of the dot.
    marker->imgV->setFrame(marker->view1->bounds());
    objects.addTopLevelObject(marker);
}

const NibRegistration kSimPicUserBlinkViewLayout{SimPicUserBlinkView::kClassName, buildSimPicUserBlinkView};

}  // namespace

std::shared_ptr<SimPicUserBlinkView> SimPicUserBlinkView::initView() {
    auto marker = inits<SimPicUserBlinkView>();
    if (!marker) return nullptr;
    for (View* part : {static_cast<View*>(marker.get()), marker->view0.get(), marker->view1.get()})
        part->setBackgroundColor(Color::clear());
    Layer& ring = marker->view0->layer();
    ring.setBorderWidth(2);
    ring.setBorderColor(Color::fromRGBA255(0, 0, 255));
    ring.setCornerRadius(marker->view0->frame().width() / 2);
    ring.setBackgroundColor(Color::fromRGBA255(0, 122, 255, 200));
    return marker;
}

void SimPicUserBlinkView::startBlink() {
    if (markAnimate) return;
    markAnimate = true;
    animateAction();
}

void SimPicUserBlinkView::stopBlink() {
    markAnimate = false;
}

void SimPicUserBlinkView::animateAction() {
    // Set outside the animation block, so each pulse jumps back to its start: the 16-point ring
    // shows at 20.8 points, then grows to 32.
    view0->setTransform(AffineTransform::makeScale(1.3, 1.3));
    view0->layer().setBorderWidth(2);
    view0->setAlpha(1);
    ViewAnimation::animate(
        kPulseSeconds, 0, AnimationOptionCurveEaseOut | AnimationOptionAllowUserInteraction,
        [this] {
            view0->setTransform(AffineTransform::makeScale(2.0, 2.0));
            view0->layer().setBorderWidth(0.2);
            view0->setAlpha(0.5);
        },
        [weak = weakOf(*this)](bool) {
            auto self = std::static_pointer_cast<SimPicUserBlinkView>(weak.lock());
            if (self && self->markAnimate) self->animateAction();
        });
}
