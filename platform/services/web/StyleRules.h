#pragma once
#include "platform/services/web/TableParts.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One compound of a selector ("div.note#top:first-child"): what an element must be to match it, as far
// as a page's cost needs to know. Parts not understood here ask for nothing, so it may match more.
struct StyleCompound {
    std::string tag;  // lower case; empty for any
    std::vector<std::string> classes, ids;
    bool countsSiblings = false;  // :first-child, :nth-of-type(2) and the like count the element's siblings
    bool asksMore = false;        // attribute tests and pseudo-classes, not read here
};

// How a compound reaches the one to its left. For the two searching ones litehtml tries every ancestor, or
// every earlier sibling, and from each that matches searches on for the rest of the selector.
enum class StyleCombinator { Descendant, Child, Sibling, NextSibling };

// What a declaration block (a rule's, or a `style` attribute) asks that costs litehtml more than styling.
struct StyleLoad {
    bool floats = false;  // `float` other than none: placed against every float before it
    bool stacks = false;  // `z-index` other than auto: drawn in a pass of its own
    std::string content;  // `content` as written: what ::before or ::after makes inside each element
};

// One selector of a rule, with what the rule's declarations may make of what it selects.
struct StyleSelector {
    std::vector<StyleCompound> compounds;      // left to right; the last one is the element styled
    std::vector<StyleCombinator> combinators;  // between them
    bool stylesContent = false;  // ::before or ::after: it styles content made inside the element
    TableParts parts;            // empty when the rule sets neither `display` nor `float`
    // True when it matches every element its one compound names, whatever the page is shown on: then the
    // element's display is the rules', not the master sheet's.
    bool isSure = false;
    std::size_t length = 0;  // of its text
    StyleLoad load;
};

// The rules of a page's style sheets, read as litehtml reads them so that none it finds is missed: rule
// after rule, @media rules read again inside (other at-rules skipped), each rule's selectors split at
// commas. Outside sheets are never loaded.
class StyleRules {
public:
    using SelectorFound = std::function<void(const StyleSelector&)>;

    // A sheet with each comment, or an unclosed one to the end, made one space. litehtml erases comments out
    // of the whole sheet one after another (each costs the sheet's length), and one it finds no end for
    // is erased a character at a time: at the sheet's second character it never finishes.
    static std::string withoutComments(std::string_view sheet);
    // What `display` and `float` in a declaration block (a rule's, or a `style` attribute) may make of an
    // element; empty when it sets neither.
    static TableParts partsDeclaredIn(std::string_view declarations);
    static StyleLoad loadDeclaredIn(std::string_view declarations);

    // Reads a sheet without comments, handing over each selector found; @media rules are read no deeper
    // than `deepestMediaRead`.
    StyleRules(int deepestMediaRead, SelectorFound found);
    void read(std::string_view sheet);
    // How deep @media rules nest: litehtml copies what is inside each at every level.
    int deepestMedia() const { return deepestMedia_; }

private:
    void readRules(std::string_view text, int mediaDepth);
    void readMediaRule(std::string_view rule, int mediaDepth);
    void addRule(std::string_view selectors, std::string_view declarations, bool underMedia);

    int deepestMediaRead_;
    SelectorFound found_;
    int deepestMedia_ = 0;
};

}  // namespace platform
