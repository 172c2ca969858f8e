#include "platform/ui/text/TextLayout.h"

#include "platform/ui/text/FontBackend.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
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

std::uint64_t laidOutCount = 0;  // guarded by the font backend's lock

int lineLimit(const TextBlock& block) {
    int lines = block.numberOfLines > 0 ? std::min(block.numberOfLines, kMostLines) : kMostLines;
    if (const auto height = limitInUnits(block.limit.height)) {
        const double fitting = std::floor(*height / (block.font.lineHeight() * PANGO_SCALE) + 1e-6);
        lines = std::min(lines, std::max(1, int(std::min<double>(fitting, kMostLines))));
    }
    return lines;
}

// The lines after which tail truncation ends the text in "…"; none (0) where the text is only wrapped.
int truncationLines(const TextBlock& block, int lines) {
    const bool truncates = block.lineBreakMode == LineBreakMode::TailTruncation &&
                           limitInUnits(block.limit.width) && lines < kMostLines;
    return truncates ? lines : 0;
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

// The first `lines` lines of the layout show; word wrapping made the others, which are cut.
void showLines(LaidOutText& text, const TextBlock& block, int lines) {
    if (block.text.empty()) return;
    text.shownLines = std::min(pango_layout_get_line_count(text.layout.get()), lines);
    text.shown = boxOfFirstLines(text.layout.get(), text.shownLines);
}

// Aligned before its lines are made: setting the alignment of a laid-out text throws its lines away, and
// the alignment moves lines sideways without changing where they break or the sizes measured here.
LaidOutText layOut(const TextBlock& block, TextAlignment alignment = TextAlignment::Left) {
    ++laidOutCount;
    LaidOutText result{LayoutPtr(pango_layout_new(fontbackend::context()))};
    PangoLayout* layout = result.layout.get();
    pango_layout_set_alignment(layout, pangoAlignment(alignment));
    pango_layout_set_font_description(layout, fontbackend::describe(block.font).get());
    setText(layout, block.text);
    pango_layout_set_width(layout, limitInUnits(block.limit.width).value_or(-1));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    const int lines = lineLimit(block);
    if (const int truncation = truncationLines(block, lines))
        truncateAfter(layout, truncation, block.font.lineHeight());
    showLines(result, block, lines);
    return result;
}

double ceilPoints(int units) {
    return std::ceil(double(units) / PANGO_SCALE);
}

double limitOrNone(double points) {
    return std::isfinite(points) && points > 0 ? points : 0;
}

// Texts laid out lately, the latest first: a label is measured and then drawn in one frame, often
// measured for its row's height before at another height limit, and rows show the same short texts, while
// laying a text out costs as much as drawing it. A kept layout serves every block that lays out alike.
// Guarded by the font backend's lock.
class KeptLayouts {
public:
    static KeptLayouts& shared() {
        static KeptLayouts kept;
        return kept;
    }

    // The block as normalizedBlock gives it, laid out in the alignment when one is given, in any when only
    // its sizes are wanted.
    LaidOutText layOut(const TextBlock& block, std::optional<TextAlignment> alignment) {
        const int lines = lineLimit(block);
        const auto found = std::ranges::find_if(texts_, [&](const Kept& kept) {
            return (!alignment || kept.alignment == *alignment) && laysOutAlike(kept, block, lines);
        });
        if (found != texts_.end()) {
            texts_.splice(texts_.begin(), texts_, found);
            LaidOutText text{sharedLayout(found->layout.get())};
            showLines(text, block, lines);
            return text;
        }
        const TextAlignment made = alignment.value_or(TextAlignment::Left);
        LaidOutText text = platform::layOut(block, made);
        texts_.push_front({block, made, truncationLines(block, lines), sharedLayout(text.layout.get())});
        if (texts_.size() > kCapacity) texts_.pop_back();
        return text;
    }
    void clear() { texts_.clear(); }

private:
    // More than the labels of a screen.
    static constexpr size_t kCapacity = 128;
    struct Kept {
        TextBlock block;
        TextAlignment alignment;
        int truncation;  // as truncationLines gives it
        LayoutPtr layout;
    };

    static LayoutPtr sharedLayout(PangoLayout* layout) {
        g_object_ref(layout);
        return LayoutPtr(layout);
    }

    // Limits of height and lines only cut a text's lines, so blocks of one text, font, width and breaking
    // lay out alike when pango cuts them alike, or when the kept layout shows all of its text uncut and
    // the block has room for all its lines.
    static bool laysOutAlike(const Kept& kept, const TextBlock& block, int lines) {
        if (kept.block.font != block.font || kept.block.limit.width != block.limit.width ||
            kept.block.lineBreakMode != block.lineBreakMode || kept.block.text != block.text)
            return false;
        if (kept.truncation == truncationLines(block, lines)) return true;
        return !pango_layout_is_ellipsized(kept.layout.get()) &&
               pango_layout_get_line_count(kept.layout.get()) <= lines;
    }

    std::list<Kept> texts_;
};

}  // namespace

TextBlock normalizedBlock(TextBlock block) {
    block.limit = {limitOrNone(block.limit.width), limitOrNone(block.limit.height)};
    block.font.pointSize = block.font.usableSize();
    block.numberOfLines = std::max(block.numberOfLines, 0);
    return block;
}

TextMetrics layOutText(const TextBlock& block) {
    std::lock_guard lock(fontbackend::mutex());
    const LaidOutText text = KeptLayouts::shared().layOut(normalizedBlock(block), std::nullopt);
    return {{ceilPoints(text.shown.width), ceilPoints(text.shown.height)}, text.shownLines};
}

void forgetLaidOutTexts() {
    std::lock_guard lock(fontbackend::mutex());
    KeptLayouts::shared().clear();
}

std::uint64_t textsLaidOut() {
    std::lock_guard lock(fontbackend::mutex());
    return laidOutCount;
}

namespace {

// The layout as drawText shows it, for the caret functions below.
LayoutPtr alignedLayout(const TextBlock& block, TextAlignment alignment) {
    return std::move(layOut(block, alignment).layout);
}

double points(int units) {
    return double(units) / PANGO_SCALE;
}

int byteIndex(PangoLayout* layout, std::size_t index) {
    return int(std::min<std::size_t>(index, std::strlen(pango_layout_get_text(layout))));
}

}  // namespace

Rect caretRectInText(const TextBlock& block, TextAlignment alignment, std::size_t index) {
    std::lock_guard lock(fontbackend::mutex());
    const LayoutPtr layout = alignedLayout(block, alignment);
    PangoRectangle strong{};
    pango_layout_get_cursor_pos(layout.get(), byteIndex(layout.get(), index), &strong, nullptr);
    return Rect::make(points(strong.x), points(strong.y), 0, points(strong.height));
}

std::size_t caretIndexInText(const TextBlock& block, TextAlignment alignment, Point point) {
    std::lock_guard lock(fontbackend::mutex());
    const LayoutPtr layout = alignedLayout(block, alignment);
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(layout.get(), int(std::lround(point.x * PANGO_SCALE)),
                             int(std::lround(point.y * PANGO_SCALE)), &index, &trailing);
    // The trailing count says how many characters past the one hit the nearer edge lies.
    const char* text = pango_layout_get_text(layout.get());
    const char* at = text + index;
    for (; trailing > 0 && *at; --trailing) at = g_utf8_next_char(at);
    return std::size_t(at - text);
}

std::vector<Rect> selectionRectsInText(const TextBlock& block, TextAlignment alignment, std::size_t from,
                                       std::size_t to) {
    std::vector<Rect> rects;
    std::lock_guard lock(fontbackend::mutex());
    const LayoutPtr layout = alignedLayout(block, alignment);
    const int start = byteIndex(layout.get(), from);
    const int end = byteIndex(layout.get(), to);
    if (start >= end) return rects;
    PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        int* ranges = nullptr;
        int count = 0;
        pango_layout_line_get_x_ranges(line, start, end, &ranges, &count);
        for (int range = 0; range < count; ++range) {
            const int left = ranges[2 * range], right = ranges[2 * range + 1];
            if (right > left)
                rects.push_back(Rect::make(points(left), points(logical.y), points(right - left),
                                           points(logical.height)));
        }
        g_free(ranges);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return rects;
}

void drawText(cairo_t* context, const TextBlock& block, TextAlignment alignment, Point origin, Color color) {
    if (!context || block.text.empty()) return;
    std::lock_guard lock(fontbackend::mutex());
    const LaidOutText text = KeptLayouts::shared().layOut(normalizedBlock(block), alignment);
    PangoLayout* layout = text.layout.get();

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
