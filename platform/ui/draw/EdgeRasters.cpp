/*
 * Draws rounded layer fills and borders, copying a kept raster where one can stand in and
 * otherwise drawing the path directly. EdgeRasters::draw first rules out the cases a raster cannot
 * serve, then looks one up by edge and pixel grid. Rasters are themselves made with
 * drawEdgeDirectly, so both ways share the same drawing code.
 */
#include "platform/ui/draw/EdgeRasters.h"

#include "platform/ui/draw/ClipArea.h"
#include "platform/ui/view/RoundedRect.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

void strokeBorder(cairo_t* context, const Rect& rect, double radius, double width, Color color) {
    // The border lies inside the bounds, its outer edge following the rounded corners.
    const double inset = std::min({width, rect.width() / 2, rect.height() / 2}) / 2;
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
    cairo_set_line_width(context, inset * 2);
    appendRoundedRect(context, rect.insetBy(inset, inset), std::max(0.0, radius - inset));
    cairo_stroke(context);
}

// Written so that an alpha or border width that is not a number also counts as drawing nothing.
bool drawsNothing(const LayerEdge& edge) {
    return !(edge.color.alpha > 0) || (edge.part == LayerEdge::Part::border &&
                                       !(edge.borderWidth > 0 && std::isfinite(edge.borderWidth)));
}

void paintEdge(cairo_t* context, const LayerEdge& edge, const Rect& rect) {
    if (edge.part == LayerEdge::Part::fill) {
        fillRoundedRect(context, rect, edge.cornerRadius, edge.color);
    } else {
        strokeBorder(context, rect, edge.cornerRadius, edge.borderWidth, edge.color);
    }
}

}  // namespace

void drawEdgeDirectly(cairo_t* context, const LayerEdge& edge, const Rect& rect) {
    if (drawsNothing(edge)) return;
    // A square edge lies inside its bounds' box, which cuts nothing off it.
    if (!edge.clipped || !(edge.cornerRadius > 0)) return paintEdge(context, edge, rect);
    // Save and restore keep the outline's clip from narrowing what the caller draws next.
    cairo_save(context);
    appendRoundedRect(context, rect, edge.cornerRadius);
    cairo_clip(context);
    paintEdge(context, edge, rect);
    cairo_restore(context);
}

// Must use only values that Key's equality compares, or equal keys could miss each other;
// colliding keys are still told apart by that equality.
std::size_t EdgeRasters::KeyHash::operator()(const Key& key) const {
    const LayerEdge& edge = key.edge;
    const RasterGrid& grid = key.grid;
    std::size_t hash = std::size_t(edge.part) * 2 + std::size_t(edge.clipped);
    for (const double part :
         {edge.size.width, edge.size.height, edge.cornerRadius, edge.borderWidth, edge.color.red,
          edge.color.green, edge.color.blue, edge.color.alpha, grid.scale, grid.offset.x, grid.offset.y})
        hash = hash * 31 + std::hash<double>{}(part);
    return hash * 31 + std::size_t(grid.width) * 65537 + std::size_t(grid.height);
}

EdgeRasters& EdgeRasters::shared() {
    static EdgeRasters rasters;
    return rasters;
}

void EdgeRasters::draw(cairo_t* context, const LayerEdge& edge, const Rect& rect, bool clipLeavesItWhole) {
    // A square edge is drawn as boxes, which cost no more than copying a raster.
    if (!(edge.cornerRadius > 0) || drawsNothing(edge) || (!clipLeavesItWhole && !clipIsWholePixels(context)))
        return drawEdgeDirectly(context, edge, rect);
    // The key and the raster leave out where the edge lies, so equal edges elsewhere share one
    // raster if their grids match.
    const Rect atOrigin{{0, 0}, rect.size};
    const auto grid = rasterGrid(context, rect.origin, atOrigin);
    // A zero budget makes this limit zero, so edges with any pixels are drawn directly.
    if (!grid || grid->bytes() > kept_.budgetBytes() / kLargestShareOfRasterBudget)
        return drawEdgeDirectly(context, edge, rect);
    // An edge seen for the first time at this place within a pixel may be gliding past.
    cairo_surface_t* raster = kept_.madeOnSecondUse(
        Key{edge, *grid}, {}, grid->bytes(), kRasterNoteBytes,
        [&] { return rasterise(*grid, [&](cairo_t* raster) { drawEdgeDirectly(raster, edge, atOrigin); }); });
    // Without a raster the edge must still appear in this frame.
    if (!raster) return drawEdgeDirectly(context, edge, rect);
    compositeRaster(context, raster, rect.origin, *grid);
    // Gives up the reference this call holds, once the pixels are copied.
    cairo_surface_destroy(raster);
}

// The size limit in draw follows the new budget from the next call.
void EdgeRasters::setBudgetBytes(std::size_t budget) {
    kept_.setBudgetBytes(budget);
}

std::size_t EdgeRasters::count() const {
    return kept_.count();
}

std::uint64_t EdgeRasters::rastersMade() const {
    return kept_.surfacesMade();
}

void EdgeRasters::clear() {
    kept_.clear();
}

}  // namespace platform
