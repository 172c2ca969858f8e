#include "platform/ui/ViewTransition.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageDrawing.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr const char* kHiddenDuringTransition = "transition";
constexpr double kPictureScale = 2;  // sharp on the largest screen we draw

// Shows the flip in the place of the view that leaves, from pictures of both views taken when it begins.
// A flip turns the views about their vertical middle line in depth; drawn flat, that is a horizontal
// squeeze to nothing at the halfway point, with the leaving picture before it and the arriving one after,
// widths following the cosine of the turned angle.
class FlipStandIn : public View {
public:
    FlipStandIn(const View& from, const View& to, double duration)
        : from_(Renderer::snapshot(from, kPictureScale)),
          to_(Renderer::snapshot(to, kPictureScale)),
          start_(RunLoop::main().now()),
          duration_(duration) {
        setCenter(from.center());
        setBounds({{}, from.bounds().size});
        setTransform(from.transform());
    }

    void drawContent(cairo_t* context) const override {
        const double progress = std::clamp((RunLoop::main().now() - start_) / duration_, 0.0, 1.0);
        const auto& picture = progress < 0.5 ? from_ : to_;
        const double squeeze = std::abs(std::cos(progress * std::numbers::pi));
        if (!picture || !(squeeze > 0)) return;
        const Size size = pointSize(*picture);
        const Point middle = bounds().center();
        drawImage(context, *picture,
                  Rect::make(middle.x - size.width * squeeze / 2, middle.y - size.height / 2,
                             size.width * squeeze, size.height));
    }

private:
    std::shared_ptr<Image> from_;
    std::shared_ptr<Image> to_;
    double start_;
    double duration_;
};

// A view the transition holds still: it moves nothing, but counts as animating, so it takes no touches.
LayerChange heldStill(const std::shared_ptr<View>& view) {
    const AnimatableValues values = view->layer().values();
    return {std::shared_ptr<Layer>(view, &view->layer()), view.get(), values, values, 0};
}

void hideDuring(const std::shared_ptr<View>& view, double duration) {
    Animator::shared().addLayerAnimation(std::shared_ptr<Layer>(view, &view->layer()),
                                         kHiddenDuringTransition,
                                         {{{KeyframeProperty::Opacity, {0}, {}}}, duration, 1});
}

}  // namespace

bool ViewTransition::replace(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                             double duration, bool flips, Completion completion) {
    const View* container = from ? from->superview() : nullptr;
    if (!container || !to || to == from || container->isDescendantOfView(to.get())) return false;
    duration = std::isfinite(duration) ? std::max(duration, 0.0) : 0.0;

    std::vector<LayerChange> held{heldStill(from)};
    std::shared_ptr<View> standIn;
    if (flips && duration > 0) {
        to->layoutIfNeeded();
        standIn = std::make_shared<FlipStandIn>(*from, *to, duration);
        from->superview()->insertSubviewAbove(standIn, from.get());
        held.push_back(heldStill(standIn));
        hideDuring(from, duration);
    }
    auto swap = [from, to, standIn, completion = std::move(completion)](bool finished) {
        if (standIn) standIn->removeFromSuperview();
        Animator::shared().removeLayerAnimation(from->layer(), kHiddenDuringTransition);
        // The caller may have moved `from` meanwhile: `to` goes wherever it is now.
        if (View* superview = from->superview(); superview && superview->insertSubviewAbove(to, from.get()))
            from->removeFromSuperview();
        if (completion) completion(finished);
    };
    Animator::shared().start({duration, 0, AnimationCurve::Linear, false, false, std::move(swap)},
                             std::move(held));
    return true;
}

}  // namespace platform
