#pragma once
// For the web page's own .cpp files only: it pulls in pango.
#include "platform/ui/text/Font.h"

#include <pango/pango.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// Words of web pages shaped with pango, shared by every page: shaping a word is the slow part of laying
// a page out, and pages repeat their own and one another's words. A word is measured while its page is
// laid out and shaped for drawing once it is drawn. The words live in one table made up front: keeping
// a new word allocates nothing, so laying out a page leaves no memory behind it (a page that is only
// laid out, the usual case, never keeps a shaped layout). Callers hold the font backend's lock, which
// guards it too.
class ShapedWords {
public:
    static ShapedWords& shared();

    // The word's width in points, rounded up.
    int width(const Font& font, std::string_view text);
    // The word shaped for drawing; it stays valid until the next word is asked for.
    PangoLayout* layout(const Font& font, std::string_view text);

private:
    struct LayoutDeleter {
        void operator()(PangoLayout* layout) const { g_object_unref(layout); }
    };
    using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

    // Enough for the pages of a session; past it the words start over, so hostile pages cannot grow it.
    static constexpr size_t kMaxWords = 2048;
    static constexpr size_t kSlots = 2 * kMaxWords;  // a power of two, never more than half full
    // Longer words (rare: a Chinese word is two characters) are shaped each time instead of kept.
    static constexpr size_t kMaxKeptLength = 48;

    struct Slot {
        bool used = false;
        bool bold = false;
        double size = 0;
        size_t length = 0;
        std::array<char, kMaxKeptLength> text{};
        int width = 0;
        Layout layout;  // made when the word is first drawn
    };

    ShapedWords();
    // The word's slot with its width, kept now if it was not; null for a word too long to keep.
    Slot* kept(const Font& font, std::string_view text);
    static Layout shape(const Font& font, std::string_view text);
    static int widthOf(PangoLayout* layout);

    std::vector<Slot> slots_;
    size_t used_ = 0;
    Layout unkept_;  // the last word drawn that was too long to keep
};

}  // namespace platform
