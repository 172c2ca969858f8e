#pragma once
// For the web page's own .cpp files only: it pulls in pango.
#include "platform/ui/text/Font.h"

#include <pango/pango.h>

#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace platform {

// Words of web pages shaped with pango, shared by every page: shaping a word is the slow part of laying
// a page out, and pages repeat their own and one another's words. A word is measured while its page is
// laid out and drawn from the same layout. Callers hold the font backend's lock, which guards it too.
class ShapedWords {
public:
    struct LayoutDeleter {
        void operator()(PangoLayout* layout) const { g_object_unref(layout); }
    };
    struct Word {
        std::unique_ptr<PangoLayout, LayoutDeleter> layout;
        int width = 0;
    };

    static ShapedWords& shared();

    // The word stays valid until the next word is asked for.
    const Word& word(const Font& font, const char* text);

private:
    // Enough for the pages of a session; past it the words start over, so hostile pages cannot grow it.
    static constexpr size_t kMaxWords = 2048;

    struct Key {
        double size;
        bool bold;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, Word, KeyHash> words_;
};

}  // namespace platform
