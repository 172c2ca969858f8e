#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

struct GumboInternalNode;

namespace platform {

struct StyleCompound;
struct StyleSelector;

// What litehtml's matching of a page's selectors costs, in element tests, bounded from the page's
// elements. It tests every selector on every element, from its last compound leftwards; across a
// descendant or sibling combinator it tests every ancestor, or every earlier sibling, and from each one
// that matches searches again for the rest, so a selector of a few compounds over a deep page takes
// billions of tests. The elements a compound may match are bounded by those of its tag, of each of its
// classes and of its id: how many the page holds, how many of them one path from the root passes, and
// how many are children of one element.
class SelectorCost {
public:
    // Counts the page's elements from its root element, before any selector is added; litehtml makes an
    // element of every word and space, so the most children one element has counts those too.
    SelectorCost(const GumboInternalNode& root, double mostChildren);

    // Adds a selector's cost.
    void add(const StyleSelector& selector);
    // The most elements the selector may style: those its last compound may match.
    double mostStyled(const StyleSelector& selector) const;
    double tests() const { return tests_; }

private:
    struct Matching {
        double total = 0;     // in the page
        double onAPath = 0;   // ancestors of one element, itself included
        double siblings = 0;  // children of one element
    };
    struct Census;

    Matching mostMatching(const StyleCompound& compound) const;

    std::unordered_map<std::string, Matching> byName_;  // "tag", ".class", "#id"
    Matching any_;                                      // of any element
    double tests_ = 0;
};

}  // namespace platform
