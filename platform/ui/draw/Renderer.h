#pragma once
#include "platform/ui/view/Geometry.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Image;
class Layer;
class RenderSurface;
class View;

// Draws view trees with what the screen shows now (animations at their present values): per view its
// transform, opacity, clipping, shadow, fill, sublayers, own content, subviews and border, in that order.
// While a flip runs on a view, its pictures take the place of everything inside its opacity and clip.
class Renderer {
public:
    // The tree of `root`, its bounds filling the surface from the top-left corner. With a dirty rectangle
    // (in the root's coordinates) only the pixels it touches are drawn again; the rest stay as they were.
    static void render(const View& root, RenderSurface& surface, std::optional<Rect> dirty = std::nullopt);
    // Every shown window, back to front, at its place on the screen; the surface is the screen.
    static void renderScreen(RenderSurface& surface, std::optional<Rect> dirty = std::nullopt);

    // The screen drawn in two parts split at one layer in drawing order, for frames in which only that
    // layer changes: the pixels drawn before it can be kept. `path` holds the layer and then every layer
    // it is drawn inside, out to its window's (layersAround). Before draws the dirty rectangle (in
    // screen points) again up to the layer; From draws the layer and everything after it over the pixels
    // already there. False when the drawing never reached the layer (a layer around it cannot be
    // drawn), so the part drawn is not what it should be.
    enum class SplitPart { Before, From };
    static bool renderScreenPart(RenderSurface& surface, const Rect& dirty,
                                 const std::vector<const Layer*>& path, SplitPart part);
    // Whether the two parts make the same pixels as one drawing: no outer layer of the path blends what
    // it holds as one group (opacity, a flip).
    static bool isSplittable(const std::vector<const Layer*>& path);

    // The view and its subviews on their own, a picture the size of its bounds; null for an empty view.
    static std::shared_ptr<Image> snapshot(const View& view, double scale);
    // The same without the view's own opacity and shadow or a flip running on it: what a flip of the view
    // shows in its place.
    static std::shared_ptr<Image> contentsSnapshot(const View& view, double scale);
    // The snapshot as a PNG file, written atomically; false when there is nothing to write or it fails.
    static bool writePNG(const View& view, const std::filesystem::path& path, double scale);
};

}  // namespace platform
