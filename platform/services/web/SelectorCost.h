#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform {

struct ElementNames;
struct StyleCompound;
struct StyleSelector;

// What litehtml's matching of a page's selectors costs, in element tests, bounded from the page's
// elements. It tests every selector on every element, from its last compound leftwards; across a
// descendant or sibling combinator it tests every ancestor, or every earlier sibling, and from each one
// that matches searches again for the rest, so a selector of a few compounds over a deep page takes
// billions of tests. A compound may match at most as many elements as the page holds of its tag, of each of
// its classes and of its id, and no more than the ancestors or siblings searched.
class SelectorCost {
public:
    // Counts an element of the page, before any selector is added.
    void countElement(const ElementNames& names);
    // The page's deepest element (the root 1) and the most children one element has.
    void setShape(int deepest, int mostChildren);

    // Adds a selector's cost, once the page's elements are counted.
    void add(const StyleSelector& selector);
    double tests() const { return tests_; }

private:
    double mostMatching(const StyleCompound& compound) const;

    std::int64_t elements_ = 0;
    std::unordered_map<std::string, std::int64_t> byTag_, byClass_, byId_;
    double deepest_ = 0, mostChildren_ = 0;
    double tests_ = 0;
};

}  // namespace platform
