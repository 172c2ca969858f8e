#include "platform/services/web/SelectorCost.h"

#include "platform/services/web/ElementNames.h"
#include "platform/services/web/StyleRules.h"

#include <algorithm>

namespace platform {

namespace {

// Reading a selector and keeping it costs litehtml about as much as this many element tests.
constexpr double kReadingASelector = 2000;

}  // namespace

void SelectorCost::countElement(const ElementNames& names) {
    ++elements_;
    ++byTag_[names.tag];
    if (!names.id.empty()) ++byId_[names.id];
    for (const std::string& name : names.classes) ++byClass_[name];
}

void SelectorCost::setShape(int deepest, int mostChildren) {
    deepest_ = deepest;
    mostChildren_ = mostChildren;
}

double SelectorCost::mostMatching(const StyleCompound& compound) const {
    const auto count = [](const std::unordered_map<std::string, std::int64_t>& counts,
                          const std::string& key) {
        const auto found = counts.find(key);
        return found == counts.end() ? std::int64_t(0) : found->second;
    };
    std::int64_t most = elements_;
    if (!compound.tag.empty()) most = std::min(most, count(byTag_, compound.tag));
    for (const std::string& name : compound.classes) most = std::min(most, count(byClass_, name));
    for (const std::string& id : compound.ids) most = std::min(most, count(byId_, id));
    return double(most);
}

void SelectorCost::add(const StyleSelector& selector) {
    const auto& compounds = selector.compounds;
    // A compound's pseudo-classes that count siblings do so for each element its names match.
    const auto counting = [&](const StyleCompound& compound) {
        return compound.countsSiblings ? mostChildren_ : 0.0;
    };
    // The tests litehtml makes from an element matching compound `index` to the selector's left end.
    double leftwards = 0;
    for (size_t index = 1; index < compounds.size(); ++index) {
        const StyleCompound& left = compounds[index - 1];
        double searched = 1;
        if (selector.combinators[index - 1] == StyleCombinator::Descendant) searched = deepest_;
        if (selector.combinators[index - 1] == StyleCombinator::Sibling) searched = mostChildren_;
        leftwards = searched + std::min(searched, mostMatching(left)) * (counting(left) + leftwards);
    }
    const StyleCompound& last = compounds.back();
    tests_ += kReadingASelector + double(elements_) + mostMatching(last) * (counting(last) + leftwards);
}

}  // namespace platform
