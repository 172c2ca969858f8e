#include "platform/ui/TextLayout.h"

#include "platform/ui/FontBackend.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace platform {
namespace {

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Far more lines than any screen shows, and small enough that heights in pango units cannot overflow.
constexpr int kMostLines = 10000;
constexpr double kWidestLimit = 100000;

struct LaidOutText {
    LayoutPtr layout;
    int shownLines = 0;
    PangoRectangle shown{};  // the logical box of the lines that show, in pango units
};

std::optional<int> limitInUnits(double points) {
    if (!std::isfinite(points) || points <= 0) return std::nullopt;
    return int(std::lround(std::min(points, kWidestLimit) * PANGO_SCALE));
}

// Pango takes only valid UTF-8; a bad byte becomes a replacement character instead of losing the text.
void setText(PangoLayout* layout, const std::string& text) {
    gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
}

int lineLimit(const TextBlock& block, double lineHeight) {
    int lines = block.numberOfLines > 0 ? std::min(block.numberOfLines, kMostLines) : kMostLines;
    if (const auto height = limitInUnits(block.limit.height)) {
        const double fitting = std::floor(*height / (lineHeight * PANGO_SCALE) + 1e-6);
        lines = std::min(lines, std::max(1, int(std::min<double>(fitting, kMostLines))));
    }
    return lines;
}

// Tail truncation lets pango end the last line with "…"; a height of a line and a half past the last
// allowed line keeps exactly that many lines whatever the paragraphs.
void truncateAfter(PangoLayout* layout, int lines, double lineHeight) {
    const double height = (lines + 0.5) * lineHeight * PANGO_SCALE;
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_height(layout, int(std::lround(height)));
}

PangoRectangle boxOfFirstLines(PangoLayout* layout, int lines) {
    PangoRectangle box{};
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    for (int index = 0; index < lines; ++index) {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        box.width = std::max(box.width, logical.width);
        box.height = logical.y + logical.height;
        if (!pango_layout_iter_next_line(iter)) break;
    }
    pango_layout_iter_free(iter);
    return box;
}

LaidOutText layOut(const TextBlock& block) {
    LaidOutText result{LayoutPtr(pango_layout_new(fontbackend::context()))};
    PangoLayout* layout = result.layout.get();
    pango_layout_set_font_description(layout, fontbackend::describe(block.font).get());
    setText(layout, block.text);
    const auto width = limitInUnits(block.limit.width);
    pango_layout_set_width(layout, width.value_or(-1));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);

    const double lineHeight = block.font.lineHeight();
    const int lines = lineLimit(block, lineHeight);
    if (block.lineBreakMode == LineBreakMode::TailTruncation && width && lines < kMostLines)
        truncateAfter(layout, lines, lineHeight);
    if (block.text.empty()) return result;
    result.shownLines = std::min(pango_layout_get_line_count(layout), lines);
    result.shown = boxOfFirstLines(layout, result.shownLines);
    return result;
}

double ceilPoints(int units) {
    return std::ceil(double(units) / PANGO_SCALE);
}

PangoAlignment pangoAlignment(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center:
            return PANGO_ALIGN_CENTER;
        case TextAlignment::Right:
            return PANGO_ALIGN_RIGHT;
        case TextAlignment::Left:
            break;
    }
    return PANGO_ALIGN_LEFT;
}

}  // namespace

TextMetrics layOutText(const TextBlock& block) {
    std::lock_guard lock(fontbackend::mutex());
    const LaidOutText text = layOut(block);
    return {{ceilPoints(text.shown.width), ceilPoints(text.shown.height)}, text.shownLines};
}

void drawText(cairo_t* context, const TextBlock& block, TextAlignment alignment, Point origin, Color color) {
    if (!context || block.text.empty()) return;
    std::lock_guard lock(fontbackend::mutex());
    const LaidOutText text = layOut(block);
    PangoLayout* layout = text.layout.get();
    pango_layout_set_alignment(layout, pangoAlignment(alignment));

    cairo_save(context);
    // Word wrapping cuts the lines past the limit rather than shortening them: hide them.
    if (text.shownLines < pango_layout_get_line_count(layout)) {
        const double width = std::max(double(pango_layout_get_width(layout)), double(text.shown.width));
        cairo_rectangle(context, origin.x, origin.y, width / PANGO_SCALE,
                        double(text.shown.height) / PANGO_SCALE);
        cairo_clip(context);
    }
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
    cairo_move_to(context, origin.x, origin.y);
    pango_cairo_show_layout(context, layout);
    cairo_restore(context);
}

}  // namespace platform
