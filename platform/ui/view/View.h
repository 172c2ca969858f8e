#pragma once
#include "platform/ui/view/Autoresizing.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/Layer.h"
#include "platform/ui/view/Touch.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

typedef struct _cairo cairo_t;  // the renderer's drawing context; cairo itself stays out of this header

namespace platform {

class GestureRecognizer;
class Window;

// A rectangle of the screen in a retained tree: it owns its subviews (front-most last) and its layer, and
// knows its superview without owning it. Views live in std::shared_ptr.
class View : public std::enable_shared_from_this<View> {
public:
    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry. The frame is derived from centre, bounds and transform, in the superview's coordinates.
    Rect frame() const { return layer_.frame(); }
    virtual void setFrame(Rect);  // subclasses re-arrange themselves here; autoresizing calls it too
    Rect bounds() const { return layer_.bounds(); }
    void setBounds(Rect);  // the origin scrolls the contents
    Point center() const { return layer_.position(); }
    void setCenter(Point center) { layer_.setPosition(center); }
    AffineTransform transform() const { return layer_.transform(); }
    void setTransform(const AffineTransform& transform) { layer_.setTransform(transform); }

    // Appearance; the layer holds the values, so clipping and masking are one setting.
    double alpha() const { return layer_.opacity(); }
    void setAlpha(double alpha) { layer_.setOpacity(alpha); }
    bool isHidden() const { return layer_.isHidden(); }
    virtual void setHidden(bool hidden) { layer_.setHidden(hidden); }
    bool clipsToBounds() const { return layer_.masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
    Color backgroundColor() const { return layer_.backgroundColor(); }
    void setBackgroundColor(Color color) { layer_.setBackgroundColor(color); }
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }

    // Touches and identity.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    // A view whose tap takes the user back (a bar's back button, a pop-up's close button or backdrop): a
    // desktop's Escape key taps the front-most one that a finger could reach.
    bool isBackTarget() const { return backTarget_; }
    void setBackTarget(bool back) { backTarget_ = back; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    View* viewWithTag(int tag);  // depth first, this view first; null when none has it

    // Values other code attaches to this view under a key of its own (an address it owns), kept as long
    // as the view lives: the phone's associated objects. A key always holds one type T; null when
    // nothing is attached under it.
    template <class T>
    std::shared_ptr<T> associatedObject(const void* key) const {
        const auto found = associated_.find(key);
        return found == associated_.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }
    void setAssociatedObject(const void* key, std::shared_ptr<void> value);

    // The tree. Insertions take a view from its old superview and refuse null, this view and its ancestors;
    // afterwards the view is at the index given, or on top for an index past the end. Moving a view within
    // its superview sends no move hooks.
    View* superview() const { return superview_; }  // not owned
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    Window* window() const;  // the window at the root of the tree, or null
    bool isDescendantOfView(const View* view) const;
    bool addSubview(std::shared_ptr<View> view) {
        return insertSubviewAtIndex(std::move(view), subviews_.size());
    }
    bool insertSubviewAtIndex(std::shared_ptr<View>, size_t index);
    bool insertSubviewAbove(std::shared_ptr<View>, const View* sibling);  // false unless sibling is a subview
    bool insertSubviewBelow(std::shared_ptr<View>, const View* sibling);
    void bringSubviewToFront(const View* subview);
    void sendSubviewToBack(const View* subview);
    bool exchangeSubviewAtIndex(size_t index, size_t otherIndex);
    void removeFromSuperview();

    // Autoresizing of the subviews when this view's bounds change size.
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask & AutoresizingAll; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

    // Layout: marked by a bounds change, a new or lost subview, or setNeedsLayout; a new view starts marked.
    void setNeedsLayout() { needsLayout_ = true; }
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();  // lays out this view if marked, then its subtree, parents before children
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size) const { return bounds().size; }
    void sizeToFit();  // keeps the frame's origin

    // Conversion between the coordinates of two views (through every transform on the way); a null view
    // stands for the window, or for the root of the tree when there is no window.
    Point convertPointToView(Point, const View* view) const;
    Point convertPointFromView(Point, const View* view) const;
    Rect convertRectToView(const Rect&, const View* view) const;  // the box around the converted corners
    Rect convertRectFromView(const Rect&, const View* view) const;

    // The deepest visible, touchable view under a point in this view's coordinates, front-most first.
    virtual View* hitTest(Point);
    virtual bool pointInside(Point point) const { return bounds().containsPoint(point); }

    // Gestures on this view and its subviews; the view owns its recognisers. Adding one takes it from the
    // view it was on.
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
        return gestureRecognizers_;
    }

    // Raw touches that no recogniser has taken; by default they go on to the superview, as on the phone.
    virtual void touchesBegan(const TouchSet& touches);
    virtual void touchesMoved(const TouchSet& touches);
    virtual void touchesEnded(const TouchSet& touches);
    virtual void touchesCancelled(const TouchSet& touches);

    // A desktop mouse wheel over the view: move the content by `delta` points, or zoom by `steps` (one a
    // notch, positive to zoom in) about a point of the bounds. False passes the wheel on to the superview.
    virtual bool scrollByWheel(Point /*delta*/) { return false; }
    virtual bool zoomByWheel(Point /*point*/, double /*steps*/) { return false; }

    // Hooks.
    virtual void awakeFromNib() {}  // after a layout builder has made the view and its outlets
    virtual void willMoveToSuperview(View* /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* /*newWindow*/) {}
    virtual void didMoveToWindow() {}
    // The view's own drawing (text, images), in its bounds coordinates, above its layer's fill and
    // sublayers and below its subviews. Plain views draw nothing here.
    virtual void drawContent(cairo_t* /*context*/) const {}
    // Where drawContent may put ink when drawn at `deviceScale` pixels a point, for a view whose drawing
    // is costly enough to keep as a raster and composite while it stays unchanged; none draws it afresh
    // every frame (also where a raster would not give the very pixels of a direct drawing). A view that
    // keeps one calls setNeedsDisplay whenever something drawContent reads changes; its bounds and scale
    // are checked apart.
    virtual std::optional<Rect> contentExtent(double /*deviceScale*/) const { return std::nullopt; }
    // Where drawContent may put ink at any scale, in bounds coordinates: the bounds, unless the view
    // draws past them (a label's glyphs, a picture its mode pushes out).
    virtual Rect inkedArea() const { return bounds(); }
    // Whether drawContent, in this context, is a plain copy of pixels that a kept raster would only
    // duplicate.
    virtual bool drawsAsPlainCopy(cairo_t* /*context*/) const { return false; }
    void setNeedsDisplay();
    // Never the same for two looks of one view or for two views that lived at one address.
    std::uint64_t contentVersion() const { return contentVersion_; }
    // The version of what drawContent reads that changes without telling the view (a shared picture's
    // pixels); 0 where there is none. A kept raster is stale once this or contentVersion moves on.
    virtual std::uint64_t contentSourceVersion() const { return 0; }

protected:
    // One step of conversion: between this view's coordinates and those of the space it sits in.
    Point pointToSuperviewSpace(Point point) const { return layer_.values().toParent(point); }
    Point pointFromSuperviewSpace(Point) const;

private:
    bool canAdopt(const View* view) const;
    bool insertNextTo(std::shared_ptr<View> view, const View* sibling, bool above);
    void placeSubview(std::shared_ptr<View> view, size_t index);
    void moveSubview(size_t from, size_t to);
    void detachFromSuperview();
    std::ptrdiff_t indexOfSubview(const View* view) const;
    const View* rootView() const;
    void boundsChanged(const Rect& oldBounds);
    void sendWillMoveToWindow(Window* window);
    void sendDidMoveToWindow();

    Layer layer_;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
    std::map<const void*, std::shared_ptr<void>> associated_;
    unsigned autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool userInteractionEnabled_ = true;
    bool backTarget_ = false;
    bool needsLayout_ = true;
    int tag_ = 0;
    std::uint64_t contentVersion_ = 0;
};

}  // namespace platform
