#pragma once
#include "platform/ui/text/Font.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;  // the renderer's drawing context; cairo itself stays out of this header

namespace platform {

enum class LineBreakMode {
    WordWrap,  // lines break between words (and between Chinese characters); lines past the limit are cut
    TailTruncation,  // the same wrapping, but the last line that fits ends in "…" when text is left over
};

enum class TextAlignment { Left, Center, Right };

// A text to lay out: its font, the box it must fit (a width or height that is zero, negative or not a
// number means no limit) and how many lines it may take (0 for any number).
struct TextBlock {
    std::string text;
    Font font;
    Size limit;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    int numberOfLines = 0;
    bool operator==(const TextBlock&) const = default;
};

// The bounding size of a laid-out text in whole points (rounded up), and how many lines it shows.
struct TextMetrics {
    Size size;
    int lineCount = 0;
    bool operator==(const TextMetrics&) const = default;
};

// The block as it lays out: limits that are no limit become 0, the font's size one it can be drawn at, a
// negative line count 0. Blocks that lay out alike are then equal.
TextBlock normalizedBlock(TextBlock block);

// Lays the text out; TextMeasurer caches the results. The latest layouts are kept for measuring and
// drawing blocks that lay out alike (a label is measured and then drawn in one frame, rows repeat short
// texts) until forgetLaidOutTexts.
TextMetrics layOutText(const TextBlock& block);
void forgetLaidOutTexts();
// How many layouts were made since the program started: each one shapes its whole text.
std::uint64_t textsLaidOut();

// Caret geometry of a text laid out as drawText lays it out, relative to its origin; indexes are byte
// offsets into the text. The caret before an index, as a line-high box of no width:
Rect caretRectInText(const TextBlock& block, TextAlignment alignment, std::size_t index);
// The caret index nearest a point:
std::size_t caretIndexInText(const TextBlock& block, TextAlignment alignment, Point point);
// The boxes, one a line, that highlight the text between two indexes:
std::vector<Rect> selectionRectsInText(const TextBlock& block, TextAlignment alignment, std::size_t from,
                                       std::size_t to);

// Draws the text laid out exactly as layOutText measures it, with its top-left corner at `origin` in the
// context's user space; each line is aligned within the block's width limit.
void drawText(cairo_t* context, const TextBlock& block, TextAlignment alignment, Point origin, Color color);

}  // namespace platform
