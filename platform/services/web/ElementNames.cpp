/*
 * Gathers an element's tag, id and classes in lower case, ready for comparison with selectors.
 */
#include "platform/services/web/ElementNames.h"

#include <cctype>
#include <string_view>

namespace platform {

namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The cast matters: tolower is undefined for the negative values a plain char can hold in
    // UTF-8 text.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The name litehtml gives the element: gumbo's for the tags it knows, else the one the page wrote.
std::string tagOf(const GumboElement& element) {
    if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
    // A copy, because gumbo trims the piece in place to the bare name: "<Foo-Bar x=1>" becomes
    // "Foo-Bar".
    GumboStringPiece written = element.original_tag;
    gumbo_tag_from_original_text(&written);
    return lowerCase(std::string_view(written.data ? written.data : "", written.data ? written.length : 0));
}

}  // namespace

ElementNames ElementNames::of(const GumboElement& element) {
    ElementNames names;
    names.tag = tagOf(element);
    if (const GumboAttribute* id = gumbo_get_attribute(&element.attributes, "id"))
        names.id = lowerCase(id->value);
    if (const GumboAttribute* classes = gumbo_get_attribute(&element.attributes, "class")) {
        const std::string_view all = classes->value;
        for (size_t at = 0; at < all.size();) {
            const size_t start = all.find_first_not_of(" \t\n\r\f", at);
            if (start == std::string_view::npos) break;
            // The last class has no space after it, so npos is brought down to the size: " a  B"
            // gives "a", then "b". Duplicates are kept.
            const size_t end = std::min(all.find_first_of(" \t\n\r\f", start), all.size());
            names.classes.push_back(lowerCase(all.substr(start, end - start)));
            at = end;
        }
    }
    return names;
}

}  // namespace platform
