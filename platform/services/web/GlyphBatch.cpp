/*
 * Collects positioned glyphs from pango layouts and passes them to cairo in batches sharing a
 * font, colour and baseline. add() vets the whole word, then turns its runs' advances into
 * coordinates, calling show() whenever the batch must change. The caller has to call show() after
 * the last word, since the destructor only releases the font and draws nothing.
 */
#include "platform/services/web/GlyphBatch.h"

#include <pango/pangocairo.h>

#include <cstdint>

namespace platform {

namespace {

// Wide enough for any run: a long word's advances summed in pango's int units pass int's end.
double points(std::int64_t units) {
    return double(units) / PANGO_SCALE;
}

cairo_scaled_font_t* scaledFontOf(PangoFont* font) {
    return PANGO_IS_CAIRO_FONT(font) ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
}

// Whether every run sits on the line's baseline one after another, in a font with a cairo face, and every
// glyph is one its font has.
bool isPlainLine(PangoLayoutLine* line) {
    for (GSList* run = line->runs; run; run = run->next) {
        const auto* item = static_cast<PangoGlyphItem*>(run->data);
        if (item->y_offset != 0 || item->start_x_offset != 0 || item->end_x_offset != 0) return false;
        cairo_scaled_font_t* font = scaledFontOf(item->item->analysis.font);
        if (!font || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return false;
        for (int index = 0; index < item->glyphs->num_glyphs; ++index)
            if (item->glyphs->glyphs[index].glyph & PANGO_GLYPH_UNKNOWN_FLAG) return false;
    }
    // A line without runs passes too, so add() accepts an empty word and stores nothing for it.
    return true;
}

}  // namespace

GlyphBatch::~GlyphBatch() {
    if (font_) cairo_scaled_font_destroy(font_);
}

bool GlyphBatch::add(cairo_t* context, PangoLayout* word, Point origin, Color colour) {
    if (pango_layout_get_line_count(word) != 1) return false;
    PangoLayoutLine* line = pango_layout_get_line_readonly(word, 0);
    // Vetted in full before the loop below, which may already draw or store glyphs and could not
    // take them back.
    if (!isPlainLine(line)) return false;
    PangoRectangle logical{};
    pango_layout_line_get_extents(line, nullptr, &logical);
    double x = origin.x + points(logical.x);
    const double baseline = origin.y + points(pango_layout_get_baseline(word));
    for (GSList* run = line->runs; run; run = run->next) {
        const auto* item = static_cast<PangoGlyphItem*>(run->data);
        cairo_scaled_font_t* font = scaledFontOf(item->item->analysis.font);
        if (font != font_ || !(colour == colour_) || baseline != baseline_) {
            // The waiting glyphs must be drawn before the fields they depend on are overwritten.
            // This also releases the old font, so the assignment below leaks nothing.
            show(context);
            // Pango owns the font it returns, so the batch holds its own reference until show()
            // drops it.
            font_ = cairo_scaled_font_reference(font);
            colour_ = colour;
            baseline_ = baseline;
        }
        // Counted in pango units from the run's start: after two glyphs 10240 wide, the third
        // lands at x + 20, as 1024 units make one.
        std::int64_t advance = 0;
        for (int index = 0; index < item->glyphs->num_glyphs; ++index) {
            const PangoGlyphInfo& glyph = item->glyphs->glyphs[index];
            // An empty glyph draws nothing, but its width still moves the ones after it.
            if (glyph.glyph != PANGO_GLYPH_EMPTY)
                glyphs_.push_back({glyph.glyph, x + points(advance + std::int64_t{glyph.geometry.x_offset}),
                                   baseline + points(glyph.geometry.y_offset)});
            advance += glyph.geometry.width;
        }
        x += points(advance);
    }
    return true;
}

void GlyphBatch::show(cairo_t* context) {
    if (font_ && !glyphs_.empty()) {
        cairo_save(context);
        cairo_set_scaled_font(context, font_);
        cairo_set_source_rgba(context, colour_.red, colour_.green, colour_.blue, colour_.alpha);
        cairo_show_glyphs(context, glyphs_.data(), int(glyphs_.size()));
        cairo_restore(context);
    }
    glyphs_.clear();
    if (font_) cairo_scaled_font_destroy(font_);
    // With no font held, the next add() sees a mismatch and sets font, colour and baseline afresh.
    font_ = nullptr;
}

}  // namespace platform
