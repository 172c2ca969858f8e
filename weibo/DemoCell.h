#pragma once
#include <memory>
#include <string>

namespace platform {
class Label;
}

// Measures the timeline's rows: the heights its two labels take for a status text (253 points wide)
// and for a forwarded post's text (233 points wide), with the room around them.
class DemoCell {
public:
    static constexpr double kTextWidth = 253;
    static constexpr double kForwardedTextWidth = 233;

    DemoCell();
    void setContent(const std::string& text);
    double contentHeight() const;  // the text's height + 130
    void setContent1(const std::string& text);
    double contentHeight1() const;  // the text's height + 95

    // The height of a text in the system font of `size` within `width`, words wrapped.
    static double textHeight(const std::string& text, double width, double size = 14);

private:
    std::shared_ptr<platform::Label> content_;
    std::shared_ptr<platform::Label> content1_;
};
