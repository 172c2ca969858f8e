#include "platform/ui/draw/ClipOutlines.h"

#include <cairo/cairo.h>  // the outlines are entered on a cairo context

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// A context at two pixels a point, as the screens are drawn.
struct ScaledContext {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 300);
    cairo_t* context = cairo_create(surface);
    ScaledContext() { cairo_scale(context, 2, 2); }
    ~ScaledContext() {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
};

// A 70-point tile at (8, 72) with corners of 10 points, as a list of picture tiles has them.
const Rect kTile = Rect::make(8, 72, 70, 70);

TEST(ClipOutlinesTest, TellsWhetherAnOutlineCanTouchARectanglesPixels) {
    struct Case {
        std::string name;
        Rect rect;
        bool whole;
    };
    const std::vector<Case> cases = {
        {"the middle", Rect::make(20, 90, 30, 30), true},
        {"a badge in the corner's square, inside its arc", Rect::make(52, 76, 22, 16), true},
        {"across the corner's arc", Rect::make(60, 72.5, 17, 8), false},
        {"along the edge within a pixel", Rect::make(8.25, 90, 20, 20), false},
        {"the whole tile", kTile, false},
        {"reaching outside", Rect::make(60, 100, 30, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledContext drawing;
        ClipOutlines outlines;
        EXPECT_TRUE(outlines.leaveWhole(drawing.context, c.rect)) << "no outline entered";
        outlines.enter(drawing.context, kTile, 10);
        EXPECT_EQ(outlines.leaveWhole(drawing.context, c.rect), c.whole);
        // An outer one around everything changes nothing; once left, the tile's is gone.
        outlines.enter(drawing.context, Rect::make(0, 0, 150, 150), 4);
        EXPECT_EQ(outlines.leaveWhole(drawing.context, c.rect), c.whole);
        outlines.leave();
        outlines.leave();
        EXPECT_TRUE(outlines.leaveWhole(drawing.context, c.rect));
    }
}

TEST(ClipOutlinesTest, AnOutlineEnteredOnATurnedContextLeavesNothingWhole) {
    ScaledContext drawing;
    ClipOutlines outlines;
    cairo_save(drawing.context);
    cairo_rotate(drawing.context, 0.2);
    outlines.enter(drawing.context, kTile, 10);
    cairo_restore(drawing.context);
    EXPECT_FALSE(outlines.leaveWhole(drawing.context, Rect::make(20, 90, 30, 30)));
}

}  // namespace
