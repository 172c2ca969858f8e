/*
 * Keeps the view tree consistent while subclass hooks run in the middle of changes to it.
 * Insertions end in placeSubview, which either reorders within one parent or runs the full move:
 * will-hooks, detach, attach, did-hooks. Geometry changes pass through boundsChanged, which marks
 * layout and resizes subviews; layoutIfNeeded later does the marked work. Conversions and hit
 * testing step through each layer's transform. Loops that call overridable code walk a copy of the
 * subview list, which also keeps those subviews alive.
 */
#include "platform/ui/view/View.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/draw/BackingStores.h"
#include "platform/ui/touch/GestureRecognizer.h"
#include "platform/ui/view/Window.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

// One counter serves all views, so a new view at a reused address still gets a number no earlier
// view had. Numbering starts at 1.
std::uint64_t nextContentVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// A view counts as its own ancestor, so the answer may be a or b itself. Climbing from a makes the
// first match the nearest; null means the views are in separate trees.
const View* commonAncestor(const View* a, const View* b) {
    for (const View* candidate = a; candidate; candidate = candidate->superview()) {
        if (b->isDescendantOfView(candidate)) return candidate;
    }
    return nullptr;
}

}  // namespace

View::View(Rect frame) : contentVersion_(nextContentVersion()) {
    layer_.owningView_ = this;
    layer_.setFrame(frame);
}

void View::setNeedsDisplay() {
    contentVersion_ = nextContentVersion();
}

View::~View() {
    // Others may still share ownership of the subviews and recognisers, so their unowned links
    // back to this view must be cut here.
    for (auto& subview : subviews_) subview->superview_ = nullptr;
    for (auto& recognizer : gestureRecognizers_) recognizer->detachFromView();
}

// Attaching null removes the key.
void View::setAssociatedObject(const void* key, std::shared_ptr<void> value) {
    if (value)
        associated_[key] = std::move(value);
    else
        associated_.erase(key);
}

void View::setFrame(Rect frame) {
    // The old bounds must be read before the layer changes, since boundsChanged compares the two.
    // A frame that only moves the view leaves them equal and asks for no layout.
    const Rect old = bounds();
    layer_.setFrame(frame);
    boundsChanged(old);
}

void View::setBounds(Rect bounds) {
    const Rect old = this->bounds();
    layer_.setBounds(bounds);
    boundsChanged(old);
}

// Any bounds change asks for layout (scrolling moves the origin, and lists lay out their rows then); only a
// change of size resizes the subviews.
void View::boundsChanged(const Rect& old) {
    const Rect now = bounds();
    if (now == old) return;
    setNeedsLayout();
    if (now.size == old.size || !autoresizesSubviews_) return;
    const auto subviews = subviews_;  // a subview's setFrame may rearrange the tree
    for (const auto& subview : subviews) {
        if (subview->autoresizingMask_ == AutoresizingNone) continue;
        const Rect before = subview->frame();
        const Rect after = autoresizedFrame(before, subview->autoresizingMask_, old.size, now.size);
        // Setting a subview's frame runs its own boundsChanged, so resizing spreads down the tree;
        // an unchanged frame stops it there.
        if (after != before) subview->setFrame(after);
    }
}

View* View::viewWithTag(int tag) {
    if (tag_ == tag) return this;
    for (const auto& subview : subviews_) {
        if (View* found = subview->viewWithTag(tag)) return found;
    }
    return nullptr;
}

const View* View::rootView() const {
    const View* root = this;
    while (root->superview_) root = root->superview_;
    return root;
}

Window* View::window() const {
    // Only the root is examined, so a tree whose root is not a Window gives null.
    return dynamic_cast<Window*>(const_cast<View*>(rootView()));
}

bool View::isDescendantOfView(const View* view) const {
    for (const View* v = this; v; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

bool View::canAdopt(const View* view) const {
    // isDescendantOfView is true for the view itself, so this one test refuses both this view and
    // its ancestors, either of which would make a cycle.
    return view && !isDescendantOfView(view);
}

std::ptrdiff_t View::indexOfSubview(const View* view) const {
    auto found =
        std::find_if(subviews_.begin(), subviews_.end(), [view](auto& s) { return s.get() == view; });
    return found == subviews_.end() ? -1 : found - subviews_.begin();
}

bool View::insertSubviewAtIndex(std::shared_ptr<View> view, size_t index) {
    if (!canAdopt(view.get())) return false;
    placeSubview(std::move(view), index);
    return true;
}

bool View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
    return insertNextTo(std::move(view), sibling, true);
}

bool View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
    return insertNextTo(std::move(view), sibling, false);
}

bool View::insertNextTo(std::shared_ptr<View> view, const View* sibling, bool above) {
    const auto at = indexOfSubview(sibling);
    if (at < 0 || !canAdopt(view.get())) return false;
    if (view.get() == sibling) return true;
    // Where the sibling will sit once the view has left its place here (if it is here).
    const auto from = indexOfSubview(view.get());
    // With subviews A, B, C, putting A above C finds C at 2 and A at 0; C will sit at 1, so A goes
    // to 2, giving B, C, A.
    const size_t siblingIndex = (from >= 0 && from < at) ? size_t(at) - 1 : size_t(at);
    placeSubview(std::move(view), above ? siblingIndex + 1 : siblingIndex);
    return true;
}

// Afterwards the view is at `index`, or on top when the index is past the end.
void View::placeSubview(std::shared_ptr<View> view, size_t index) {
    if (view->superview_ == this) {
        // The count does not change on a move within one parent, so the last valid index is size -
        // 1, not size.
        moveSubview(size_t(indexOfSubview(view.get())), std::min(index, subviews_.size() - 1));
        return;
    }
    // Both windows are noted before the hooks and the detach, because afterwards the view no
    // longer leads to its old one. Window hooks run only if the two differ.
    Window* oldWindow = view->window();
    Window* newWindow = window();
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow) view->sendWillMoveToWindow(newWindow);
    view->detachFromSuperview();
    // A hook may have rearranged things; never let that make a cycle.
    if (!canAdopt(view.get())) return;
    LayerChangeObserver::willChangeScreenTree();
    view->superview_ = this;
    // The index is clamped here, not earlier, because hooks may have changed the number of
    // subviews.
    subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
    setNeedsLayout();
    view->setNeedsLayout();
    if (oldWindow != newWindow) view->sendDidMoveToWindow();
    view->didMoveToSuperview();
}

// Rotating keeps the other subviews in order. From A, B, C, D, moving 0 to 2 gives B, C, A, D, and
// moving 2 to 0 gives C, A, B, D. Equal indices change nothing.
void View::moveSubview(size_t from, size_t to) {
    const auto first = subviews_.begin();
    if (from < to)
        std::rotate(first + std::ptrdiff_t(from), first + std::ptrdiff_t(from) + 1,
                    first + std::ptrdiff_t(to) + 1);
    if (to < from)
        std::rotate(first + std::ptrdiff_t(to), first + std::ptrdiff_t(from),
                    first + std::ptrdiff_t(from) + 1);
}

void View::bringSubviewToFront(const View* subview) {
    const auto at = indexOfSubview(subview);
    if (at >= 0) moveSubview(size_t(at), subviews_.size() - 1);
}

void View::sendSubviewToBack(const View* subview) {
    const auto at = indexOfSubview(subview);
    if (at >= 0) moveSubview(size_t(at), 0);
}

bool View::exchangeSubviewAtIndex(size_t index, size_t otherIndex) {
    if (index >= subviews_.size() || otherIndex >= subviews_.size()) return false;
    std::swap(subviews_[index], subviews_[otherIndex]);
    return true;
}

void View::removeFromSuperview() {
    if (!superview_) return;
    const auto self = weak_from_this().lock();  // the superview may hold the last reference
    Window* oldWindow = window();
    // The will-hooks run while the view is still attached and the did-hooks once it is detached,
    // so overrides can look at the old tree and then the new state.
    willMoveToSuperview(nullptr);
    if (oldWindow) sendWillMoveToWindow(nullptr);
    detachFromSuperview();
    if (oldWindow) sendDidMoveToWindow();
    didMoveToSuperview();
}

void View::detachFromSuperview() {
    if (!superview_) return;
    LayerChangeObserver::willChangeScreenTree();
    View* parent = superview_;
    const auto at = parent->indexOfSubview(this);
    superview_ = nullptr;
    parent->setNeedsLayout();
    // The erase comes last because the parent may hold the final reference; no member of this view
    // may be touched after it.
    if (at >= 0) parent->subviews_.erase(parent->subviews_.begin() + at);
}

void View::sendWillMoveToWindow(Window* window) {
    willMoveToWindow(window);
    // Only leaving for no window drops the view from the backing stores; a move straight to
    // another window does not.
    if (!window) BackingStores::shared().forget(*this);
    const auto subviews = subviews_;
    for (const auto& subview : subviews) subview->sendWillMoveToWindow(window);
}

void View::sendDidMoveToWindow() {
    didMoveToWindow();
    const auto subviews = subviews_;
    for (const auto& subview : subviews) subview->sendDidMoveToWindow();
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // The mark is cleared before the call so that a setNeedsLayout made during layout survives
        // for the next pass.
        needsLayout_ = false;
        layoutSubviews();
    }
    const auto subviews = subviews_;  // layout may add or remove subviews
    // Unmarked views are walked through too, since a marked one may lie deeper. Subviews resized
    // by the layout above are laid out in this same pass.
    for (const auto& subview : subviews) subview->layoutIfNeeded();
}

void View::sizeToFit() {
    Rect frame = this->frame();
    frame.size = sizeThatFits(bounds().size);
    setFrame(frame);
}

// Up to the nearest common ancestor and down again, so a rotation on a shared ancestor is never applied
// and undone. Views of different trees meet in screen coordinates, where the windows' frames live.
Point View::convertPointToView(Point point, const View* view) const {
    const View* target = view ? view : rootView();
    const View* common = commonAncestor(this, target);
    // With no transforms or scrolling, point (5, 5) of a view at (10, 20) becomes (15, 25) in the
    // shared parent and (-35, 25) in a sibling at (50, 0). When there is no common ancestor, both
    // loops go through the roots too.
    for (const View* v = this; v != common; v = v->superview_) point = v->pointToSuperviewSpace(point);
    std::vector<const View*> downward;
    for (const View* v = target; v != common; v = v->superview_) downward.push_back(v);
    // The path was gathered from the target upwards, so it is applied in reverse, outermost view
    // first.
    for (auto it = downward.rbegin(); it != downward.rend(); ++it)
        point = (*it)->pointFromSuperviewSpace(point);
    return point;
}

// A view squashed flat by its transform has no inverse: every point lands on its centre.
Point View::pointFromSuperviewSpace(Point point) const {
    const auto local = layer_.values().fromParent(point);
    return local ? *local : bounds().center();
}

Point View::convertPointFromView(Point point, const View* view) const {
    // A null view means this view's root, so it is resolved here, before the roles of source and
    // target are swapped.
    const View* source = view ? view : rootView();
    return source->convertPointToView(point, this);
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
    const auto [p1, p2, p3, p4] = rect.corners();
    return Rect::boundingBox({convertPointToView(p1, view), convertPointToView(p2, view),
                              convertPointToView(p3, view), convertPointToView(p4, view)});
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
    const View* source = view ? view : rootView();
    return source->convertRectToView(rect, this);
}

// The phone's rules: a hidden, nearly transparent or untouchable view takes no touches and neither do its
// subviews, and a point outside a view's bounds never reaches its subviews, clipped or not. A view that an
// animation without "allow user interaction" is moving takes no touches either.
View* View::hitTest(Point point) {
    if (isHidden() || alpha() <= 0.01 || !userInteractionEnabled_ || !pointInside(point)) return nullptr;
    if (ViewAnimation::isUnderBlockingAnimation(*this)) return nullptr;
    const auto subviews = subviews_;  // an overridden hit test may rearrange the tree
    // The front-most subview is last, so walking backwards lets it win where subviews overlap.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        const auto local = (*it)->layer_.values().fromParent(point);
        // A subview with no inverse transform is skipped; pointFromSuperviewSpace would put every
        // point on its centre and make it catch them all.
        if (!local) continue;
        if (View* hit = (*it)->hitTest(*local)) return hit;
    }
    return this;
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    if (!recognizer || recognizer->view() == this) return;
    // The old view must let go first: its removal detaches the recogniser, which would undo an
    // attachment already made here.
    if (View* previous = recognizer->view()) previous->removeGestureRecognizer(recognizer.get());
    recognizer->attachTo(this);
    gestureRecognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    const auto found = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
                                    [&](const auto& r) { return r.get() == recognizer; });
    if (found == gestureRecognizers_.end()) return;
    // This copy keeps the recogniser alive after the erase, which may drop the last other
    // reference, until it has been detached.
    const auto removed = *found;
    gestureRecognizers_.erase(found);
    removed->detachFromView();
}

void View::touchesBegan(const TouchSet& touches) {
    // Each default handler passes the set one level up, so touches climb until an override keeps
    // them or the root is reached.
    if (superview_) superview_->touchesBegan(touches);
}

void View::touchesMoved(const TouchSet& touches) {
    if (superview_) superview_->touchesMoved(touches);
}

void View::touchesEnded(const TouchSet& touches) {
    if (superview_) superview_->touchesEnded(touches);
}

void View::touchesCancelled(const TouchSet& touches) {
    if (superview_) superview_->touchesCancelled(touches);
}

}  // namespace platform
