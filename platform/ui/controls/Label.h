#pragma once
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/view/View.h"

#include <optional>
#include <string>

namespace platform {

// A view showing a read-only text: one line with "…" at the end by default, vertically centred in its
// bounds, optionally shrinking its font to fit the width.
class Label : public View {
public:
    explicit Label(Rect frame = {});

    const std::string& text() const { return text_; }
    void setText(std::string text) {
        text_ = std::move(text);
        setNeedsDisplay();
    }
    Font font() const { return font_; }
    void setFont(Font font) {
        font_ = font;
        setNeedsDisplay();
    }
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) {
        textColor_ = color;
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) {
        textAlignment_ = alignment;
        setNeedsDisplay();
    }

    int numberOfLines() const { return numberOfLines_; }  // 0 for any number
    void setNumberOfLines(int lines) {
        numberOfLines_ = lines > 0 ? lines : 0;
        setNeedsDisplay();
    }
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode) {
        lineBreakMode_ = mode;
        setNeedsDisplay();
    }

    std::optional<Color> shadowColor() const { return shadowColor_; }  // none by default
    void setShadowColor(std::optional<Color> color) {
        shadowColor_ = color;
        setNeedsDisplay();
    }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset) {
        shadowOffset_ = offset;
        setNeedsDisplay();
    }

    // Shrinking: the font steps down by half points until the text fits the bounds (one line: the
    // width; more lines: the height), but never below minimumScaleFactor times its size.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool on) {
        adjustsFontSizeToFitWidth_ = on;
        setNeedsDisplay();
    }
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    Font displayedFont() const;  // the font the text is drawn in after shrinking

    // The text's size wrapped within the given width (none when 0) and the number of lines.
    Size sizeThatFits(Size size) const override;
    // Where the text sits in the bounds, its size rounded up to whole points.
    Rect textRect() const;
    // Draws shadow and text into a cairo context whose user space has the bounds' top-left at `origin`.
    void drawText(cairo_t* context, Point origin) const;
    void drawContent(cairo_t* context) const override { drawText(context, bounds().origin); }
    // The text and its shadow, with room for glyphs that reach past their line box.
    std::optional<Rect> contentExtent(double deviceScale) const override;
    Rect inkedArea() const override;

private:
    TextBlock blockInBounds() const;
    bool fitsBounds(const Font& font) const;

    std::string text_;
    Font font_ = Font::systemFont(17);
    Color textColor_{0, 0, 0, 1};
    TextAlignment textAlignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TailTruncation;
    std::optional<Color> shadowColor_;
    Size shadowOffset_{0, -1};
    bool adjustsFontSizeToFitWidth_ = false;
    double minimumScaleFactor_ = 0;
};

}  // namespace platform
