#pragma once

namespace platform {

// A font as the screens ask for it: the system face, plain or bold, at a size in points. Every text is
// set in one fixed face shipped with the app, so sizes measure the same on every machine.
struct Font {
    double pointSize = 17;
    bool bold = false;

    static Font systemFont(double pointSize) { return {pointSize, false}; }
    static Font boldSystemFont(double pointSize) { return {pointSize, true}; }
    Font withSize(double size) const { return {size, bold}; }

    // The size actually used: a size that is not a positive number becomes the phone's default of 14,
    // and sizes are capped so a bad value cannot make a huge glyph cache.
    double usableSize() const;
    // The height of one line of text in this font, in points.
    double lineHeight() const;

    bool operator==(const Font&) const = default;
};

}  // namespace platform
