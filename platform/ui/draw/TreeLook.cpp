#include "platform/ui/draw/TreeLook.h"

#include "platform/ui/view/GradientLayer.h"
#include "platform/ui/view/View.h"

#include <typeinfo>

namespace platform {
namespace {

// A view whose content a look can stand for: one that tells of every change to it (it keeps a raster of
// it), or a plain view, which draws none.
bool contentIsTold(const View& view, double deviceScale) {
    return typeid(view) == typeid(View) || view.contentExtent(deviceScale).has_value();
}

// Moved at most: its content is drawn at the scale the tree's was asked about.
bool isTranslationOnly(const AffineTransform& t) {
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1;
}

class LookWalk {
public:
    LookWalk(double deviceScale, const LayerShowing& showing)
        : deviceScale_(deviceScale), showing_(showing) {}

    bool add(const Layer& layer, const View* view, const AnimatableValues& values) {
        look.push_back({&layer, values, layer.isHidden(), layer.cornerRadius(), layer.borderColor(),
                        layer.masksToBounds(), layer.shadow(), layer.sublayers().size(),
                        view ? view->subviews().size() : 0, view ? view->contentVersion() : 0,
                        view ? view->contentSourceVersion() : 0, view ? view->bounds() : Rect{}});
        if (layer.isHidden() || !(values.opacity > 0)) return true;  // nothing inside is drawn
        if (showing_.flips(layer) || dynamic_cast<const GradientLayer*>(&layer)) return false;
        if (view && !contentIsTold(*view, deviceScale_)) return false;
        for (const auto& sublayer : layer.sublayers())
            if (!addInside(*sublayer, nullptr)) return false;
        if (view)
            for (const auto& subview : view->subviews())
                if (!addInside(subview->layer(), subview.get())) return false;
        return true;
    }

    std::vector<LayerLook> look;

private:
    bool addInside(const Layer& layer, const View* view) {
        const AnimatableValues values = showing_.values(layer);
        const bool drawn = !layer.isHidden() && values.opacity > 0;
        return (!drawn || isTranslationOnly(values.transform)) && add(layer, view, values);
    }

    double deviceScale_;
    const LayerShowing& showing_;
};

}  // namespace

std::optional<std::vector<LayerLook>> treeLook(const View& view, const AnimatableValues& values,
                                               double deviceScale, const LayerShowing& showing) {
    AnimatableValues unplaced = values;
    unplaced.opacity = 1;
    unplaced.position = {};
    LookWalk walk(deviceScale, showing);
    if (!walk.add(view.layer(), &view, unplaced)) return std::nullopt;
    return std::move(walk.look);
}

}  // namespace platform
