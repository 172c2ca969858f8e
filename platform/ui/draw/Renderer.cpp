#include "platform/ui/draw/Renderer.h"

#include "platform/core/Files.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/draw/BackingStores.h"
#include "platform/ui/draw/ClipArea.h"
#include "platform/ui/draw/ClipOutlines.h"
#include "platform/ui/draw/DrawnExtent.h"
#include "platform/ui/draw/EdgeRasters.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageDrawing.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/ShadowDrawing.h"
#include "platform/ui/draw/StatusBarDrawing.h"
#include "platform/ui/draw/TreeLook.h"
#include "platform/ui/view/GradientLayer.h"
#include "platform/ui/view/RoundedRect.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

bool isFinite(const Rect& r) {
    return std::isfinite(r.minX()) && std::isfinite(r.minY()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

// Moves the context from the superlayer's coordinates into the layer's bounds coordinates: the centre
// goes to the position and the transform turns and scales about it. False for a layer that cannot be
// shown (flattened by its transform, or with geometry that is not a number).
bool enterLayerSpace(cairo_t* context, const AnimatableValues& values) {
    const AffineTransform& t = values.transform;
    if (!values.transform.inverted() || !isFinite(values.bounds) || !std::isfinite(values.position.x) ||
        !std::isfinite(values.position.y) || !std::isfinite(t.tx) || !std::isfinite(t.ty))
        return false;
    cairo_translate(context, values.position.x, values.position.y);
    if (!t.isIdentity()) {
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
        cairo_transform(context, &matrix);
    }
    cairo_translate(context, -values.bounds.midX(), -values.bounds.midY());
    return true;
}

// Moves what scrolls inside a layer (its sublayers, its content and its subviews) to the bounds origin
// rounded to whole device pixels, where the context is not turned: a scrolled row then lands on the
// same place within a pixel in every frame of a scroll, and its kept raster stands in for it. The layer's
// own fill, clip and border, and the offset itself, stay exact. Returns the matrix to go back to.
cairo_matrix_t enterScrolledContent(cairo_t* context, Point origin) {
    cairo_matrix_t exact;
    cairo_get_matrix(context, &exact);
    if (exact.xy == 0 && exact.yx == 0 && exact.xx > 0 && exact.yy > 0 && (origin.x != 0 || origin.y != 0))
        cairo_translate(context, origin.x - std::round(origin.x * exact.xx) / exact.xx,
                        origin.y - std::round(origin.y * exact.yy) / exact.yy);
    return exact;
}

// A top-to-bottom blend; stops whose count does not match the colours are spread evenly instead.
void fillGradient(cairo_t* context, const GradientLayer& layer, const Rect& rect, double radius) {
    const auto& colors = layer.colors();
    if (colors.empty()) return;
    const auto& locations = layer.locations();
    const bool evenly = locations.size() != colors.size();
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, rect.minY(), 0, rect.maxY());
    for (size_t i = 0; i < colors.size(); ++i) {
        const double spread = colors.size() == 1 ? 0 : double(i) / double(colors.size() - 1);
        const double at = evenly ? spread : locations[i];
        const Color& c = colors[i];
        cairo_pattern_add_color_stop_rgba(pattern, std::isfinite(at) ? at : spread, c.red, c.green, c.blue,
                                          c.alpha);
    }
    cairo_set_source(context, pattern);
    appendRoundedRect(context, rect, radius);
    cairo_fill(context);
    cairo_pattern_destroy(pattern);
}

// Content is drawn for the model bounds; while a size animation runs, the screen stretches it over the
// bounds shown, as the phone stretches a layer's contents. False when there is nothing to show.
bool stretchContent(cairo_t* context, const Rect& model, const Rect& shown) {
    if (model.size == shown.size) return true;
    const double scaleX = shown.width() / model.width(), scaleY = shown.height() / model.height();
    // A zero scale would break the context for every later drawing.
    if (!(scaleX > 0) || !(scaleY > 0) || !std::isfinite(scaleX) || !std::isfinite(scaleY)) return false;
    cairo_translate(context, shown.minX(), shown.minY());
    cairo_scale(context, scaleX, scaleY);
    cairo_translate(context, -model.minX(), -model.minY());
    return true;
}

// A flip turns the layer about its vertical middle line in depth; drawn flat, that is a horizontal squeeze
// to nothing at the halfway point, with the picture before the change before it and the one after it
// next, widths following the cosine of the turned angle.
void drawFlip(cairo_t* context, const FlipFrame& flip, const Rect& bounds) {
    const auto& picture = flip.progress < 0.5 ? flip.pictures->before : flip.pictures->after;
    const double width = bounds.width() * std::abs(std::cos(flip.progress * std::numbers::pi));
    if (!picture || !(width > 0)) return;
    drawImage(context, *picture,
              Rect::make(bounds.midX() - width / 2, bounds.minY(), width, bounds.height()));
}

// An upright, square, opaque layer shown whole, its fill drawn first: where it covers every pixel of the
// clip, nothing drawn before it shows.
bool hidesWhatLiesUnder(const Layer& layer, const AnimatableValues& values) {
    Animator& animator = Animator::shared();
    return !layer.isHidden() && values.opacity >= 1 && values.backgroundColor.alpha >= 1 &&
           values.transform.isIdentity() && !(usableCornerRadius(layer.cornerRadius(), values.bounds) > 0) &&
           isFinite(values.bounds) && std::isfinite(values.position.x) && std::isfinite(values.position.y) &&
           !animator.flip(layer);
}

// Where a painter splits the drawing order: at path.front(), which lies inside the rest of the path.
struct Split {
    const std::vector<const Layer*>& path;
    Renderer::SplitPart part;
};

// Walks layers and views. A view is drawn as its layer, with the view's content and subviews between the
// layer's sublayers and its border.
class TreePainter {
public:
    // The bare layer is drawn as its contents alone: without its opacity, shadow or a flip on it.
    explicit TreePainter(cairo_t* context, const Layer* bare = nullptr) : context_(context), bare_(bare) {}
    // Draws only one part of the tree split at a layer.
    TreePainter(cairo_t* context, const Split& split)
        : context_(context),
          bare_(nullptr),
          split_(&split),
          drawing_(split.part == Renderer::SplitPart::Before) {}

    bool hasReachedSplit() const { return reachedSplit_; }

    void paintView(const View& view, bool placedInSuperview) {
        paintLayer(view.layer(), placedInSuperview, &view);
    }

private:
    void paintLayer(const Layer& layer, bool placed, const View* view) {
        if (split_ && &layer == split_->path.front()) {
            reachedSplit_ = true;
            drawing_ = split_->part == Renderer::SplitPart::From;
        }
        if (!drawing_ && !leadsToSplit(layer)) return;
        const bool bare = &layer == bare_;
        const AnimatableValues values = Animator::shared().presentation(layer);
        const double opacity = bare ? 1 : values.opacity;
        if (layer.isHidden() || !(opacity > 0)) return;
        cairo_save(context_);
        if (placed && !enterLayerSpace(context_, values)) {
            cairo_restore(context_);
            return;
        }
        const auto flip = bare ? std::nullopt : Animator::shared().flip(layer);
        const Rect& bounds = values.bounds;
        const double radius = usableCornerRadius(layer.cornerRadius(), bounds);
        const auto outline = bare || flip ? std::nullopt : castShadowOutline(layer, values, radius);
        const bool ownAreaShows = showsInClip(
            context_, outline ? bounds.unionWith(shadowExtent(layer.shadow(), *outline)) : bounds);
        // Outside the redrawn area a clipping layer hides its whole tree; otherwise subviews may still
        // reach into it.
        if (!ownAreaShows && layer.masksToBounds()) {
            cairo_restore(context_);
            return;
        }
        const auto paint = [&] {
            if (!flip) {
                paintContents(layer, values, radius, outline, view, ownAreaShows);
            } else if (ownAreaShows && drawing_) {
                withinOutline(layer, bounds, radius, [&] { drawFlip(context_, *flip, bounds); });
            }
        };
        // Into a raster, the whole tree: all of it may show where the raster is blended.
        const auto paintTree = [&](TreePainter& painter) {
            painter.paintContents(layer, values, radius, outline, view, true);
        };
        if (opacity < 1) {
            blend(layer, view, values, opacity, !flip, paint, paintTree);
        } else {
            if (view && !bare) BackingStores::shared().drawnWhole(*view);
            paint();
        }
        cairo_restore(context_);
    }

    void paintContents(const Layer& layer, const AnimatableValues& values, double radius,
                       const std::optional<ShadowPath>& outline, const View* view, bool ownAreaShows) {
        const Rect& bounds = values.bounds;
        const auto edge = [&](LayerEdge::Part part, Color color) {
            // A fill is the same whatever the border's width, so layers differing in that share its raster.
            const double width = part == LayerEdge::Part::border ? values.borderWidth : 0;
            EdgeRasters::shared().draw(context_,
                                       {part, bounds.size, radius, width, color, layer.masksToBounds()},
                                       bounds, clips_.leaveWhole(context_, bounds));
        };
        if (ownAreaShows && drawing_) {
            if (outline)
                withinOutline(layer, bounds, radius, [&] { drawShadow(context_, layer.shadow(), *outline); });
            edge(LayerEdge::Part::fill, values.backgroundColor);
            if (const auto* gradient = dynamic_cast<const GradientLayer*>(&layer))
                withinOutline(layer, bounds, radius,
                              [&] { fillGradient(context_, *gradient, bounds, radius); });
        }
        withinOutline(layer, bounds, radius, [&] {
            if (layer.masksToBounds()) clips_.enter(context_, bounds, radius);
            const cairo_matrix_t exact = enterScrolledContent(context_, bounds.origin);
            const auto cover = view ? coveringSubview(*view) : std::nullopt;
            if (!cover)
                for (const auto& sublayer : layer.sublayers()) paintLayer(*sublayer, true, nullptr);
            if (view) paintInside(*view, bounds, ownAreaShows && !cover, cover.value_or(0));
            cairo_set_matrix(context_, &exact);
            if (layer.masksToBounds()) clips_.leave();
        });
        if (ownAreaShows && drawing_) edge(LayerEdge::Part::border, layer.borderColor());
    }

    // Runs `paint` clipped to the layer's outline where the layer clips to its bounds. A layer's own fill
    // and border are clipped alike within EdgeRasters, so that a kept raster of them carries the clip.
    template <class Paint>
    void withinOutline(const Layer& layer, const Rect& bounds, double radius, const Paint& paint) {
        if (!layer.masksToBounds()) return paint();
        cairo_save(context_);
        appendRoundedRect(context_, bounds, radius);
        cairo_clip(context_);
        paint();
        cairo_restore(context_);
    }

    void paintInside(const View& view, const Rect& shownBounds, bool ownContentShows,
                     std::size_t firstSubview) {
        if (ownContentShows && drawing_) {
            cairo_save(context_);
            if (stretchContent(context_, view.bounds(), shownBounds)) paintOwnContent(view, shownBounds);
            cairo_restore(context_);
        }
        const auto& subviews = view.subviews();
        for (auto subview = subviews.begin() + std::ptrdiff_t(firstSubview); subview != subviews.end();
             ++subview)
            paintView(**subview, true);
    }

    // The last subview whose opaque fill hides the whole area being drawn: nothing drawn before it (the
    // view's sublayers, its content and the subviews under it) can show. A split drawing goes through
    // every layer to find its split.
    std::optional<std::size_t> coveringSubview(const View& view) const {
        if (split_) return std::nullopt;
        const auto& subviews = view.subviews();
        for (std::size_t i = subviews.size(); i-- > 0;)
            if (hidesClip(subviews[i]->layer())) return i;
        return std::nullopt;
    }

    bool hidesClip(const Layer& layer) const {
        const AnimatableValues values = Animator::shared().presentation(layer);
        return hidesWhatLiesUnder(layer, values) && coversClip(context_, values.frame());
    }

    // From the view's kept raster where it keeps one; a size animation stretches the drawing, so the
    // raster of the model size cannot stand in for it.
    void paintOwnContent(const View& view, const Rect& shownBounds) {
        const auto extent =
            view.bounds().size == shownBounds.size ? view.contentExtent(deviceScale()) : std::nullopt;
        if (!extent || view.drawsAsPlainCopy(context_) ||
            !BackingStores::shared().draw(context_, view, *extent))
            view.drawContent(context_);
    }

    // A translucent layer is drawn into a group as large as the clip, then blended: the clip is narrowed
    // to what the layer's tree can draw on first, so a small fading view blends only its own pixels. A
    // fading view whose tree looks as it did (a flip changes it each frame) is blended from a raster of
    // the tree kept while it stays so, instead of drawn into a group each frame.
    template <class Paint, class PaintTree>
    void blend(const Layer& layer, const View* view, const AnimatableValues& values, double opacity,
               bool keepable, const Paint& paint, const PaintTree& paintTree) {
        const auto extent =
            drawnExtent(layer, view, [](const Layer& each) { return Animator::shared().presentation(each); });
        if (extent && !clipToDevicePixels(context_, *extent)) return;  // nothing of it shows
        if (keepable && view && extent && blendKeptTree(*view, values, opacity, *extent, paintTree)) return;
        cairo_push_group(context_);
        paint();
        cairo_pop_group_to_source(context_);
        cairo_paint_with_alpha(context_, opacity);
    }

    // Where the clip is whole device pixels, clipping the tree once (as the raster is blended) or twice
    // (in the group, then as it is blended) gives the same pixels. False, with nothing drawn, where no
    // raster stands in.
    template <class PaintTree>
    bool blendKeptTree(const View& view, const AnimatableValues& values, double opacity, const Rect& extent,
                       const PaintTree& paintTree) {
        if (split_ || !clipIsWholePixels(context_)) return false;
        const LayerShowing now{[](const Layer& each) { return Animator::shared().presentation(each); },
                               [](const Layer& each) { return Animator::shared().flip(each).has_value(); }};
        auto look = treeLook(view, values, deviceScale(), now);
        return look && BackingStores::shared().drawTree(context_, view, extent, std::move(*look), opacity,
                                                        [&](cairo_t* raster) {
                                                            TreePainter painter(raster);
                                                            paintTree(painter);
                                                        });
    }

    // Device pixels to a point along the context's x axis.
    double deviceScale() const {
        double x = 1, y = 0;
        cairo_user_to_device_distance(context_, &x, &y);
        return std::hypot(x, y);
    }

    // An outer layer of the split's path: the painter goes through it to reach the split layer.
    bool leadsToSplit(const Layer& layer) const {
        return split_ &&
               std::find(split_->path.begin() + 1, split_->path.end(), &layer) != split_->path.end();
    }

    cairo_t* context_;
    const Layer* bare_;
    const Split* split_ = nullptr;
    bool drawing_ = true;
    bool reachedSplit_ = false;
    ClipOutlines clips_;
};

// A context on the surface, scaled to points, with `dirty` (in surface points) clipped to; the whole surface
// when there is no dirty rectangle. Null when the dirty rectangle misses the surface.
cairo_t* beginFrame(RenderSurface& surface, std::optional<Rect> dirty) {
    cairo_t* context = cairo_create(surface.cairoSurface());
    if (dirty) {
        // Whole pixels, so a redrawn edge never blends with what was there before.
        const auto pixels = surface.pixelsCovering(*dirty);
        if (!pixels) {
            cairo_destroy(context);
            return nullptr;
        }
        cairo_rectangle(context, pixels->x, pixels->y, pixels->width, pixels->height);
        cairo_clip(context);
    }
    cairo_scale(context, surface.scale(), surface.scale());
    return context;
}

void clearFrame(cairo_t* context) {
    cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
    cairo_paint(context);
    cairo_set_operator(context, CAIRO_OPERATOR_OVER);
}

// Clears what the frame redraws, unless its first layer, at `area` in the frame's points, fills every
// pixel of it: then clearing changes no pixel, and it costs a fill of the whole screen.
void clearUnlessCovered(cairo_t* context, const Layer& first, const Rect& area) {
    if (!hidesWhatLiesUnder(first, Animator::shared().presentation(first)) || !coversClip(context, area))
        clearFrame(context);
}

void renderTree(const View& root, RenderSurface& surface, std::optional<Rect> dirty, const Layer* bare) {
    const Rect bounds = Animator::shared().presentation(root.layer()).bounds;
    if (dirty) *dirty = dirty->offsetBy(-bounds.minX(), -bounds.minY());
    cairo_t* context = beginFrame(surface, dirty);
    if (!context) return;
    clearUnlessCovered(context, root.layer(), Rect{{0, 0}, bounds.size});
    if (std::isfinite(bounds.minX()) && std::isfinite(bounds.minY())) {
        cairo_translate(context, -bounds.minX(), -bounds.minY());
        TreePainter(context, bare).paintView(root, false);
    }
    cairo_destroy(context);
}

std::shared_ptr<Image> picture(const View& view, double scale, const Layer* bare) {
    const auto surface = RenderSurface::create(view.bounds().size, scale);
    if (!surface) return nullptr;
    renderTree(view, *surface, std::nullopt, bare);
    return surface->toImage();
}

}  // namespace

void Renderer::render(const View& root, RenderSurface& surface, std::optional<Rect> dirty) {
    renderTree(root, surface, dirty, nullptr);
}

void Renderer::renderScreen(RenderSurface& surface, std::optional<Rect> dirty) {
    cairo_t* context = beginFrame(surface, dirty);
    if (!context) return;
    const auto windows = WindowStack::shared().windows();
    if (windows.empty()) {
        clearFrame(context);
    } else {
        const Layer& first = windows.front()->layer();
        clearUnlessCovered(context, first, Animator::shared().presentation(first).frame());
    }
    for (const Window* window : windows) TreePainter(context).paintView(*window, true);
    drawStatusBar(context);
    cairo_destroy(context);
}

bool Renderer::renderScreenPart(RenderSurface& surface, const Rect& dirty,
                                const std::vector<const Layer*>& path, SplitPart part) {
    if (path.empty()) return false;
    cairo_t* context = beginFrame(surface, dirty);
    if (!context) return false;
    if (part == SplitPart::Before) clearFrame(context);
    const Split split{path, part};
    TreePainter painter(context, split);
    for (const Window* window : WindowStack::shared().windows()) painter.paintView(*window, true);
    if (part == SplitPart::From) drawStatusBar(context);
    cairo_destroy(context);
    return painter.hasReachedSplit();
}

bool Renderer::isSplittable(const std::vector<const Layer*>& path) {
    Animator& animator = Animator::shared();
    return !path.empty() && std::all_of(path.begin() + 1, path.end(), [&](const Layer* outer) {
        return !outer->isHidden() && animator.presentation(*outer).opacity >= 1 && !animator.flip(*outer);
    });
}

std::shared_ptr<Image> Renderer::snapshot(const View& view, double scale) {
    return picture(view, scale, nullptr);
}

std::shared_ptr<Image> Renderer::contentsSnapshot(const View& view, double scale) {
    return picture(view, scale, &view.layer());
}

bool Renderer::writePNG(const View& view, const std::filesystem::path& path, double scale) {
    const auto image = snapshot(view, scale);
    const auto png = image ? image->pngData() : std::nullopt;
    return png && writeFileAtomically(path, *png);
}

}  // namespace platform
