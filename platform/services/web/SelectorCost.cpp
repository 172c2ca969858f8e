#include "platform/services/web/SelectorCost.h"

#include "platform/services/web/ElementNames.h"
#include "platform/services/web/StyleRules.h"

#include <gumbo.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Reading a selector and keeping it costs litehtml about as much as this many element tests.
constexpr double kReadingASelector = 2000;

// The names selectors may match an element by.
std::vector<std::string> namesOf(const GumboElement& element) {
    ElementNames names = ElementNames::of(element);
    std::vector<std::string> all{names.tag};
    if (!names.id.empty()) all.push_back("#" + names.id);
    for (const std::string& name : names.classes) all.push_back("." + name);
    // A class written twice counts once.
    std::sort(all.begin() + 1, all.end());
    all.erase(std::unique(all.begin() + 1, all.end()), all.end());
    return all;
}

}  // namespace

// One walk over the elements, counting each name in the page, on the path from the root and among the
// children of one element.
struct SelectorCost::Census {
    void count(const GumboNode& node, int depth) {
        const std::vector<std::string> names = namesOf(node.v.element);
        for (const std::string& name : names) {
            Matching& matching = cost.byName_[name];
            ++matching.total;
            matching.onAPath = std::max(matching.onAPath, ++onPath[name]);
        }
        ++cost.any_.total;
        cost.any_.onAPath = std::max(cost.any_.onAPath, double(depth));
        std::unordered_map<std::string, double> amongChildren;
        for (unsigned index = 0; index < node.v.element.children.length; ++index) {
            const auto& child = *static_cast<const GumboNode*>(node.v.element.children.data[index]);
            if (child.type != GUMBO_NODE_ELEMENT) continue;
            for (const std::string& name : namesOf(child.v.element)) {
                Matching& matching = cost.byName_[name];
                matching.siblings = std::max(matching.siblings, ++amongChildren[name]);
            }
            count(child, depth + 1);
        }
        for (const std::string& name : names) --onPath[name];
    }

    SelectorCost& cost;
    std::unordered_map<std::string, double> onPath;
};

SelectorCost::SelectorCost(const GumboNode& root, double mostChildren) {
    any_.siblings = mostChildren;
    Census{*this, {}}.count(root, 1);
}

SelectorCost::Matching SelectorCost::mostMatching(const StyleCompound& compound) const {
    Matching most = any_;
    const auto bound = [&](const std::string& name) {
        const auto found = byName_.find(name);
        const Matching matching = found == byName_.end() ? Matching{} : found->second;
        most = {std::min(most.total, matching.total), std::min(most.onAPath, matching.onAPath),
                std::min(most.siblings, matching.siblings)};
    };
    if (!compound.tag.empty()) bound(compound.tag);
    for (const std::string& name : compound.classes) bound("." + name);
    for (const std::string& id : compound.ids) bound("#" + id);
    return most;
}

double SelectorCost::mostStyled(const StyleSelector& selector) const {
    return mostMatching(selector.compounds.back()).total;
}

void SelectorCost::add(const StyleSelector& selector) {
    const auto& compounds = selector.compounds;
    // A compound's pseudo-classes that count siblings do so for each element its names match.
    const auto counting = [&](const StyleCompound& compound) {
        return compound.countsSiblings ? any_.siblings : 0.0;
    };
    // The tests litehtml makes from an element matching compound `index` to the selector's left end:
    // those it searches, and from each that may match, the search on.
    double leftwards = 0;
    for (size_t index = 1; index < compounds.size(); ++index) {
        const StyleCompound& left = compounds[index - 1];
        const Matching matching = mostMatching(left);
        double searched = 1, matched = std::min(1.0, matching.total);
        if (selector.combinators[index - 1] == StyleCombinator::Descendant) {
            searched = any_.onAPath;
            matched = matching.onAPath;
        }
        if (selector.combinators[index - 1] == StyleCombinator::Sibling) {
            searched = any_.siblings;
            matched = matching.siblings;
        }
        leftwards = searched + matched * (counting(left) + leftwards);
    }
    const StyleCompound& last = compounds.back();
    tests_ += kReadingASelector + any_.total + mostMatching(last).total * (counting(last) + leftwards);
}

}  // namespace platform
