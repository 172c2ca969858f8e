/*
 * Makes a change to a view between two pictures of it and hands both to the Animator as a flip.
 * When no flip is to be shown, the change still runs and the Animator gets the parameters with no
 * changes, for the completion's sake.
 */
#include "platform/ui/animation/ViewTransition.h"

#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Layer.h"
#include "platform/ui/view/View.h"

namespace platform {

namespace {

constexpr double kPictureScale = 2;  // sharp on the largest screen we draw

}  // namespace

void ViewTransition::run(const std::shared_ptr<View>& view, AnimationParameters parameters, bool flips,
                         const std::function<void()>& change) {
    const bool shows = flips && view && parameters.duration > 0;
    const auto before = shows ? Renderer::contentsSnapshot(*view, kPictureScale) : nullptr;
    if (change) change();
    if (!shows) {
        Animator::shared().start(std::move(parameters), {});
        return;
    }
    view->layoutIfNeeded();
    // This pointer aims at the layer but shares ownership of the view, so whoever holds it keeps
    // the view alive too.
    Animator::shared().startFlip(std::move(parameters), std::shared_ptr<Layer>(view, &view->layer()),
                                 view.get(), {before, Renderer::contentsSnapshot(*view, kPictureScale)});
}

bool ViewTransition::replace(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                             AnimationParameters parameters, bool flips) {
    View* container = from ? from->superview() : nullptr;
    if (!container || !to || to == from || container->isDescendantOfView(to.get())) return false;
    // A container not shared by anyone cannot be held for the flip; its change simply happens.
    run(container->weak_from_this().lock(), std::move(parameters), flips, [&] {
        // `from` marks the position, so it may leave only after `to` is in; if the insertion
        // fails, it stays.
        if (container->insertSubviewAbove(to, from.get())) from->removeFromSuperview();
    });
    return true;
}

}  // namespace platform
