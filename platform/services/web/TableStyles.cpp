/*
 * Works out which parts of a table an element, or the content made inside it, may be laid out as.
 * Selectors are added first and filed by one name of their last compound. A query then reads the
 * lists its element's id, classes and tag lead to, checks the whole compound of each entry, and
 * joins the parts of those that match. Parents must be worked out before their children, since an
 * inherited display takes the parent's parts.
 */
#include "platform/services/web/TableStyles.h"

#include "platform/services/web/ElementNames.h"

#include <algorithm>

namespace platform {

namespace {

// What the master style sheet makes of the table tags.
TableParts masterPartsOf(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_TABLE:
            return TableParts::kTable;
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TFOOT:
            return TableParts::kTable | TableParts::kHeaderOrFooter;
        case GUMBO_TAG_TBODY:
            return TableParts::kRowGroup;
        case GUMBO_TAG_TR:
            return TableParts::kRow;
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
            return TableParts::kCell;
        default:
            // Not the empty set, which elsewhere means that no display was given.
            return TableParts::kNone;
    }
}

// An empty compound matches every element, and one naming two different ids matches none.
bool matches(const StyleCompound& compound, const ElementNames& names) {
    const auto hasClass = [&](const std::string& name) {
        return std::ranges::count(names.classes, name) > 0;
    };
    return (compound.tag.empty() || compound.tag == names.tag) &&
           std::ranges::all_of(compound.classes, hasClass) &&
           std::ranges::all_of(compound.ids, [&](const std::string& id) { return id == names.id; });
}

}  // namespace

void TableStyles::add(const StyleSelector& selector) {
    // A rule for content is kept even without a display, because it still makes an inline box.
    if (selector.parts.isEmpty() && !selector.stylesContent) return;
    const StyleCompound& compound = selector.compounds.back();
    mayMakeTableParts_ = mayMakeTableParts_ || selector.parts.mayBeTablePart();
    const size_t index = subjects_.size();
    subjects_.push_back({compound, selector.parts, selector.stylesContent, selector.isSure});
    // One list is enough, since a matching element must carry every name in the compound: "td.a.b"
    // is filed under class a alone, and matches() checks td and b later.
    if (!compound.ids.empty()) {
        byId_[compound.ids.front()].push_back(index);
    } else if (!compound.classes.empty()) {
        byClass_[compound.classes.front()].push_back(index);
    } else if (!compound.tag.empty()) {
        byTag_[compound.tag].push_back(index);
    } else {
        anyElement_.push_back(index);
    }
}

TableStyles::RulesParts TableStyles::partsByRules(const ElementNames& names, bool ofContent) const {
    RulesParts found;
    const auto take = [&](const std::vector<size_t>& indexes) {
        for (const size_t index : indexes) {
            const Subject& subject = subjects_[index];
            if (subject.ofContent != ofContent || !matches(subject.compound, names)) continue;
            // Content without a display of its own is inline.
            found.parts |= subject.parts.isEmpty() ? TableParts(TableParts::kNone) : subject.parts;
            // A sure rule that gives no display leaves the master sheet's part standing.
            found.sure = found.sure || (subject.isSure && !subject.parts.isEmpty());
        }
    };
    const auto takeUnder = [&](const std::unordered_map<std::string, std::vector<size_t>>& index,
                               const std::string& key) {
        if (const auto found = index.find(key); found != index.end()) take(found->second);
    };
    take(anyElement_);
    takeUnder(byTag_, names.tag);
    if (!names.id.empty()) takeUnder(byId_, names.id);
    // A class written twice finds its rules twice; they give the same parts.
    for (const std::string& name : names.classes) takeUnder(byClass_, name);
    return found;
}

TableParts TableStyles::partsOf(const GumboElement& element, TableParts parentParts) const {
    const TableParts master = masterPartsOf(element.tag);
    const GumboAttribute* style = gumbo_get_attribute(&element.attributes, "style");
    if (subjects_.empty() && !style) return master;
    const RulesParts byRules =
        subjects_.empty() ? RulesParts{} : partsByRules(ElementNames::of(element), false);
    const TableParts byAttribute = style ? StyleRules::partsDeclaredIn(style->value) : TableParts();
    // For a td, a sure rule giving kNone leaves 1 alone, while an unsure one leaves 16 | 1 = 17, a
    // cell or no part. The attribute's parts join the rules' parts and do not replace them.
    const bool overruled = byRules.sure || !byAttribute.isEmpty();
    return ((overruled ? TableParts() : master) | byRules.parts | byAttribute).under(parentParts);
}

TableParts TableStyles::contentPartsOf(const GumboElement& element, TableParts elementParts) const {
    if (subjects_.empty()) return {};
    // The element itself is the parent of its content, so an inherited display takes the element's
    // parts.
    return partsByRules(ElementNames::of(element), true).parts.under(elementParts);
}

}  // namespace platform
