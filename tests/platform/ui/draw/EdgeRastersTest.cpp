#include "platform/ui/draw/EdgeRasters.h"
#include "platform/ui/view/RoundedRect.h"

#include <cairo/cairo.h>  // the edges are drawn on cairo surfaces

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Part = LayerEdge::Part;

constexpr int kSide = 120;

// A grey and white striped ground under the edge, so that blending with what lies below shows.
void paintGround(cairo_t* context) {
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    cairo_set_source_rgb(context, 0.3, 0.5, 0.4);
    for (int x = 0; x < kSide; x += 7) cairo_rectangle(context, x, 0, 3, kSide);
    cairo_fill(context);
}

// The pixels of a surface after `draw` ran on a context scaled and turned as asked, over the ground.
std::vector<std::uint32_t> pixelsAfter(double scale, double turn, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* context = cairo_create(surface);
    paintGround(context);
    cairo_scale(context, scale, scale);
    cairo_rotate(context, turn);
    draw(context);
    cairo_destroy(context);
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> pixels(size_t(kSide) * kSide);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kSide; ++y) std::memcpy(&pixels[size_t(y) * kSide], data + y * stride, kSide * 4);
    cairo_surface_destroy(surface);
    return pixels;
}

std::vector<std::uint32_t> drawnDirectly(const LayerEdge& edge, const Rect& rect, double scale,
                                         double turn = 0) {
    return pixelsAfter(scale, turn, [&](cairo_t* context) { drawEdgeDirectly(context, edge, rect); });
}

std::vector<std::uint32_t> drawnKept(EdgeRasters& rasters, const LayerEdge& edge, const Rect& rect,
                                     double scale, double turn = 0) {
    return pixelsAfter(scale, turn, [&](cairo_t* context) { rasters.draw(context, edge, rect); });
}

// The largest difference in any channel of any pixel. A kept raster blends its translucent or clipped
// edge pixels with what lies below in two steps where a direct drawing takes one, so they may round a
// level apart; a raster of another edge, or one put a pixel off, differs by far more.
int largestDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    return largest;
}

struct EdgeCase {
    std::string name;
    LayerEdge edge;
    Point origin;
    double scale;
};

const Color kBlue{0.1, 0.3, 0.9, 1};
const Color kTranslucentRed{0.9, 0.1, 0.1, 0.45};

const std::vector<EdgeCase> kEdges = {
    {"rounded fill", {Part::fill, {40, 30}, 8, 0, kBlue, false}, {5, 7}, 2},
    {"clipped translucent fill", {Part::fill, {41.3, 27.9}, 6.5, 0, kTranslucentRed, true}, {3.3, 9.71}, 2},
    {"circle", {Part::fill, {20, 20}, 10, 0, kBlue, true}, {10.5, 4.25}, 3},
    {"clipped border", {Part::border, {40, 30}, 8, 1, kBlue, true}, {5.25, 6.6}, 2},
    {"unclipped thin border", {Part::border, {33, 20}, 10, 0.5, kTranslucentRed, false}, {2.1, 3.9}, 1.5},
    {"border wider than the corners", {Part::border, {30, 24}, 4, 9, kBlue, true}, {6, 6}, 2},
    {"border of a pill", {Part::border, {26, 16}, 8, 1, kTranslucentRed, true}, {1.7, 20.2}, 3},
    {"square clipped border", {Part::border, {30, 20}, 0, 2, kBlue, true}, {4.5, 4.5}, 2},
};

TEST(EdgeRastersTest, KeptEdgesGiveThePixelsOfADirectDrawing) {
    for (const EdgeCase& c : kEdges) {
        SCOPED_TRACE(c.name);
        EdgeRasters rasters;
        const Rect rect{c.origin, c.edge.size};
        const auto direct = drawnDirectly(c.edge, rect, c.scale);
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_LE(largestDifference(drawnKept(rasters, c.edge, rect, c.scale), direct), 1)
                << "frame " << frame;
        // Whole device pixels away, the same raster serves.
        const Rect moved = rect.offsetBy(7 / c.scale, 3 / c.scale);
        EXPECT_LE(largestDifference(drawnKept(rasters, c.edge, moved, c.scale),
                                    drawnDirectly(c.edge, moved, c.scale)),
                  1);
    }
}

TEST(EdgeRastersTest, OneRasterServesEveryLayerWithTheSameEdgeAtTheSamePlaceWithinAPixel) {
    EdgeRasters rasters;
    const LayerEdge badge{Part::border, {22, 16}, 8, 1, kBlue, true};
    for (int frame = 0; frame < 3; ++frame)
        for (double left : {4.25, 30.25, 60.25}) drawnKept(rasters, badge, {{left, 10}, badge.size}, 2);
    EXPECT_EQ(rasters.rastersMade(), 1u);
    // A place a quarter pixel over is drawn from its own raster, once it stays.
    for (int frame = 0; frame < 3; ++frame) drawnKept(rasters, badge, {{4.375, 10}, badge.size}, 2);
    EXPECT_EQ(rasters.rastersMade(), 2u);
}

TEST(EdgeRastersTest, AChangedEdgeIsNeverDrawnFromTheRasterOfTheOldOne) {
    const LayerEdge before{Part::border, {40, 30}, 8, 1, kBlue, true};
    const auto changed = [&](const std::function<void(LayerEdge&)>& change) {
        LayerEdge edge = before;
        change(edge);
        return edge;
    };
    const std::vector<std::pair<std::string, LayerEdge>> changes = {
        {"part", changed([](LayerEdge& e) { e.part = Part::fill; })},
        {"width", changed([](LayerEdge& e) { e.size.width = 44; })},
        {"height", changed([](LayerEdge& e) { e.size.height = 26; })},
        {"corner radius", changed([](LayerEdge& e) { e.cornerRadius = 12; })},
        {"border width", changed([](LayerEdge& e) { e.borderWidth = 3; })},
        {"colour", changed([](LayerEdge& e) { e.color = kTranslucentRed; })},
        {"clip", changed([](LayerEdge& e) { e.clipped = false; })},
    };
    const Rect place{{5.5, 6.5}, before.size};
    for (const auto& [name, after] : changes) {
        SCOPED_TRACE(name);
        EdgeRasters rasters;
        for (int frame = 0; frame < 2; ++frame) drawnKept(rasters, before, place, 2);
        const Rect rect{place.origin, after.size};
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_LE(largestDifference(drawnKept(rasters, after, rect, 2), drawnDirectly(after, rect, 2)), 1)
                << "frame " << frame;
    }
}

TEST(EdgeRastersTest, WithinAClipAlongACurveAnEdgeDrawsDirectly) {
    // A rounded photo frame clipping an overlay of the same outline, inside a list clipping on whole
    // pixels: the overlay's edge pixels are cut along the frame's corners, not blended by them again.
    const LayerEdge overlay{Part::fill, {50, 50}, 5, 0, {0, 0, 0, 0.5}, true};
    const Rect rect{{7.5, 8.5}, overlay.size};
    for (const bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "in the frame" : "in the list alone");
        const auto clipped = [&](const std::function<void(cairo_t*)>& draw) {
            return pixelsAfter(2, 0, [&](cairo_t* context) {
                cairo_rectangle(context, 0, 0, 40, 59);
                cairo_clip(context);
                if (inFrame) {
                    appendRoundedRect(context, rect, overlay.cornerRadius);
                    cairo_clip(context);
                }
                draw(context);
            });
        };
        EdgeRasters rasters;
        const auto direct = clipped([&](cairo_t* context) { drawEdgeDirectly(context, overlay, rect); });
        for (int frame = 0; frame < 3; ++frame) {
            const auto kept = clipped([&](cairo_t* context) { rasters.draw(context, overlay, rect); });
            EXPECT_LE(largestDifference(kept, direct), inFrame ? 0 : 1) << "frame " << frame;
        }
        EXPECT_EQ(rasters.rastersMade(), inFrame ? 0u : 1u);
    }
}

TEST(EdgeRastersTest, ATurnedContextOrAnEmptyBudgetDrawsDirectly) {
    const LayerEdge tile{Part::fill, {40, 30}, 8, 0, kBlue, true};
    const Rect rect{{30, 5}, tile.size};
    EdgeRasters turned;
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(drawnKept(turned, tile, rect, 2, 0.3), drawnDirectly(tile, rect, 2, 0.3));
    EXPECT_EQ(turned.rastersMade(), 0u);
    EdgeRasters none(0);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(drawnKept(none, tile, rect, 2), drawnDirectly(tile, rect, 2));
    EXPECT_EQ(none.count(), 0u);
}

}  // namespace
