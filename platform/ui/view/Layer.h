#pragma once
#include "platform/ui/view/AnimatableValues.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/LayerChangeObserver.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class View;

// The outline a shadow is cast from: a rectangle in the layer's bounds coordinates, corners rounded.
struct ShadowPath {
    Rect rect;
    double cornerRadius = 0;
    bool operator==(const ShadowPath&) const = default;
};

struct LayerShadow {
    Color color = {0, 0, 0, 1};
    double opacity = 0;  // no shadow until a caller asks for one
    Size offset = {0, -3};
    double radius = 3;
    std::optional<ShadowPath> path;  // empty: the shape of the layer's own contents
    bool operator==(const LayerShadow&) const = default;
};

// What the renderer draws for a view or a piece of one: geometry, fill, rounded corners, border, shadow
// and plain sublayers. Every view owns one; a view's own layer is moved and resized through its view so
// that the view's subviews follow.
class Layer {
public:
    Layer() = default;
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Geometry, in the superlayer's (or the view's superview's) coordinates.
    const AnimatableValues& values() const { return values_; }
    Rect frame() const { return values_.frame(); }
    void setFrame(Rect frame) {
        willChangeValues();
        values_.setFrame(frame);
    }
    Rect bounds() const { return values_.bounds; }
    void setBounds(Rect);  // a negative width or height counts as zero
    Point position() const { return values_.position; }
    void setPosition(Point position) {
        willChangeValues();
        values_.position = position;
    }
    AffineTransform transform() const { return values_.transform; }
    void setTransform(const AffineTransform& transform) {
        willChangeValues();
        values_.transform = transform;
    }

    // Fill and visibility.
    double opacity() const { return values_.opacity; }
    void setOpacity(double);  // kept within 0 ... 1
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    Color backgroundColor() const { return values_.backgroundColor; }
    void setBackgroundColor(Color color) {
        willChangeValues();
        values_.backgroundColor = color;
    }

    // Edges: rounded corners, a border drawn inside the bounds, and clipping of the contents.
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    double borderWidth() const { return values_.borderWidth; }
    void setBorderWidth(double width) {
        willChangeValues();
        values_.borderWidth = width;
    }
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color color) { borderColor_ = color; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { masksToBounds_ = masks; }

    // Shadow.
    const LayerShadow& shadow() const { return shadow_; }
    void setShadowColor(Color color) { shadow_.color = color; }
    void setShadowOpacity(double opacity) { shadow_.opacity = opacity; }
    void setShadowOffset(Size offset) { shadow_.offset = offset; }
    void setShadowRadius(double radius) { shadow_.radius = radius; }
    void setShadowPath(std::optional<ShadowPath> path) { shadow_.path = path; }

    // Plain sublayers, drawn in order above this layer's own fill and below its view's subviews. Adding a
    // layer takes it from its old superlayer; adding this layer or one of its ancestors is refused.
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    Layer* superlayer() const { return superlayer_; }  // not owned
    bool addSublayer(std::shared_ptr<Layer> layer) {
        return insertSublayer(std::move(layer), sublayers_.size());
    }
    bool insertSublayer(std::shared_ptr<Layer>, size_t index);  // an index past the end appends
    void removeFromSuperlayer();

    // The view whose own layer this is; null for a plain layer.
    View* owningView() const { return owningView_; }

protected:
    // After the layer joined a superlayer or left one (superlayer() tells which).
    virtual void didChangeSuperlayer() {}

private:
    friend class View;

    void willChangeValues() { LayerChangeObserver::willChangeValues(*this); }
    bool isAncestorOrSelf(const Layer* layer) const;

    AnimatableValues values_;
    bool hidden_ = false;
    double cornerRadius_ = 0;
    Color borderColor_ = {0, 0, 0, 1};
    bool masksToBounds_ = false;
    LayerShadow shadow_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    Layer* superlayer_ = nullptr;
    View* owningView_ = nullptr;
};

}  // namespace platform
