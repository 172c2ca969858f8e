#pragma once
// For the web page's own .cpp files only: it pulls in pango and cairo.
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <cairo.h>
#include <pango/pango.h>

#include <vector>

namespace platform {

// The glyphs of consecutive words on one line in one font and colour, shown by cairo in one call. A page
// draws its text a word at a time, and every call to show glyphs costs far more in setting up than the two
// glyphs of a Chinese word; the glyphs land where pango's own drawing of each word puts them. One line at
// a time: glyphs of two lines may overlap, and cairo then composites them through a mask the size of all
// of them, which costs more than it saves.
class GlyphBatch {
public:
    GlyphBatch() = default;
    ~GlyphBatch();
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;

    // Adds a one-line word with its layout's top-left corner at `origin` (user space), shown on the next
    // show; false, with nothing added, for a word pango must draw itself (several lines, a glyph the
    // font lacks, a run moved off its place). Shows what came before first when the line, font or colour
    // changes.
    bool add(cairo_t* context, PangoLayout* word, Point origin, Color colour);
    // Shows the glyphs added since the last show; the caller's drawing state comes back afterwards.
    void show(cairo_t* context);

private:
    cairo_scaled_font_t* font_ = nullptr;  // referenced while glyphs wait
    Color colour_;
    double baseline_ = 0;
    std::vector<cairo_glyph_t> glyphs_;
};

}  // namespace platform
