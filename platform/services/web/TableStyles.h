#pragma once
// For the web page's own .cpp files only: it pulls in gumbo.
#include "platform/services/web/StyleRules.h"
#include "platform/services/web/TableParts.h"

#include <gumbo.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct ElementNames;

// The parts of a table the page's elements may be laid out as. litehtml's master style sheet makes table
// parts of the table tags only; the page's own rules and `style` attributes may make them of any element.
// A rule is taken to apply wherever its last compound may match, whatever its other compounds ask, and
// every rule that may apply counts: the parts found are all an element may be, never fewer. The master
// sheet's part counts too unless a rule sure to apply, or the element's `style` attribute, sets one.
class TableStyles {
public:
    // Keeps a selector of the page's rules if it may make a table part.
    void add(const StyleSelector& selector);

    // True when some rule may make a part of a table of an element: else only the table tags are any.
    bool mayMakeTableParts() const { return mayMakeTableParts_; }

    // The parts `element` may be, under a parent that may be `parentParts`.
    TableParts partsOf(const GumboElement& element, TableParts parentParts) const;
    // The parts content a ::before or ::after rule makes inside the element may be; empty when no such
    // rule applies to it.
    TableParts contentPartsOf(const GumboElement& element, TableParts elementParts) const;

private:
    struct Subject {
        StyleCompound compound;
        TableParts parts;
        bool ofContent = false;
        bool isSure = false;
    };
    struct RulesParts {
        TableParts parts;
        bool sure = false;  // a sure rule gave some: the master sheet's are overruled
    };

    // The parts the rules whose subject matches `names` give it or its content.
    RulesParts partsByRules(const ElementNames& names, bool ofContent) const;

    std::vector<Subject> subjects_;
    // Each subject once, under its id, else its first class, else its tag, else under any element.
    std::unordered_map<std::string, std::vector<size_t>> byId_, byClass_, byTag_;
    std::vector<size_t> anyElement_;
    bool mayMakeTableParts_ = false;
};

}  // namespace platform
