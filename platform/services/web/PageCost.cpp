#include "platform/services/web/PageCost.h"

#include "platform/services/web/SelectorCost.h"
#include "platform/services/web/StyleRules.h"
#include "platform/services/web/TableGrids.h"
#include "platform/services/web/TableStyles.h"

#include <gumbo.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

namespace {

bool isSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The length of the UTF-8 character at `at`, and whether it is wide (from U+2E80 up).
std::pair<size_t, bool> characterAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length < 3 || at + 1 >= text.size()) return {length, length == 4};
    const auto second = static_cast<unsigned char>(text[at + 1]);
    return {length, lead > 0xE2 || (lead == 0xE2 && second >= 0xBA)};
}

// The words and spaces a text is split into to be laid out, or more: every space is one; a run of other
// characters makes a word of each stretch of narrow ones and one of every two wide ones.
std::int64_t wordsIn(std::string_view text) {
    std::int64_t words = 0;
    enum class Last { Space, Narrow, Wide } last = Last::Space;
    std::int64_t wideInStretch = 0;
    for (size_t at = 0; at < text.size();) {
        if (isSpace(static_cast<unsigned char>(text[at]))) {
            ++words;
            last = Last::Space;
            ++at;
            continue;
        }
        const auto [length, wide] = characterAt(text, at);
        at += length;
        if (!wide) {
            if (last != Last::Narrow) ++words;
            last = Last::Narrow;
            continue;
        }
        if (last != Last::Wide) wideInStretch = 0;
        if (wideInStretch++ % 2 == 0) ++words;
        last = Last::Wide;
    }
    return words;
}

// How much more what lies inside `tables` tables costs to lay out.
double tableWeight(int tables) {
    return tables <= 1 ? 1.0 : double(std::int64_t(1) << std::min(tables - 1, 62));
}

double elementWeight(int depth, int tables) {
    return (1 + depth / 25.0) * tableWeight(tables);
}

// litehtml places every word through the inline boxes around it, and draws and hit-tests it through them.
double wordWeight(int depth, int tables) {
    return (1 + depth / 50.0) * tableWeight(tables);
}

// The words `content` makes in one element: its own text, and for each attr() the page's longest
// attribute value.
double contentWords(const std::string& content, std::int64_t longestAttribute) {
    std::int64_t attributes = 0;
    for (size_t at = content.find("attr("); at != std::string::npos; at = content.find("attr(", at + 1))
        ++attributes;
    return double(wordsIn(content) + attributes * longestAttribute);
}

bool isTableTag(GumboTag tag) {
    return tag == GUMBO_TAG_TABLE || tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TBODY ||
           tag == GUMBO_TAG_TFOOT || tag == GUMBO_TAG_TR || tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH;
}

const GumboNode* childOf(const GumboElement& element, unsigned index) {
    return static_cast<const GumboNode*>(element.children.data[index]);
}

// A <style> element's sheet as the page hands it to litehtml: its text without comments.
std::string sheetOf(const GumboElement& style) {
    std::string text;
    for (unsigned index = 0; index < style.children.length; ++index) {
        const GumboNode* child = childOf(style, index);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
            text += child->v.text.text;
    }
    return StyleRules::withoutComments(text);
}

// What the first reading of the tree finds besides the cost.
struct TreeFacts {
    std::int64_t elements = 0;
    std::int64_t longestAttribute = 0;  // in words
    std::vector<std::string> sheets;
    bool hasTableTags = false;
    bool styleAttributesMayMakeTableParts = false;
    std::int64_t mostChildren = 0;  // elements, words and spaces: the siblings litehtml may search
};

// What the element's attributes may cost: its own style, and text that ::before or ::after may copy.
void readAttributes(const GumboElement& element, PageCost& cost, TreeFacts& facts) {
    for (unsigned index = 0; index < element.attributes.length; ++index) {
        const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[index]);
        facts.longestAttribute = std::max(facts.longestAttribute, wordsIn(attribute.value));
    }
    const GumboAttribute* style = gumbo_get_attribute(&element.attributes, "style");
    if (!style) return;
    if (StyleRules::partsDeclaredIn(style->value).mayBeTablePart())
        facts.styleAttributesMayMakeTableParts = true;
    const StyleLoad load = StyleRules::loadDeclaredIn(style->value);
    cost.floats += load.floats;
    cost.stacked += load.stacks;
}

// Counts the element and all under it; false as soon as a limit is passed.
bool readTree(const GumboNode& node, int depth, PageCost& cost, TreeFacts& facts) {
    cost.nesting = std::max(cost.nesting, depth);
    cost.elements += elementWeight(depth, 0);
    ++facts.elements;
    if (cost.elements > PageCost::kMaxElements || depth > PageCost::kMaxNesting) return false;
    const GumboElement& element = node.v.element;
    facts.hasTableTags = facts.hasTableTags || isTableTag(element.tag);
    readAttributes(element, cost, facts);
    if (element.tag == GUMBO_TAG_STYLE) facts.sheets.push_back(sheetOf(element));
    std::int64_t children = 0;
    for (unsigned index = 0; index < element.children.length; ++index) {
        const GumboNode& child = *childOf(element, index);
        switch (child.type) {
            case GUMBO_NODE_ELEMENT:
                ++children;
                if (!readTree(child, depth + 1, cost, facts)) return false;
                break;
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE: {
                const std::int64_t words = wordsIn(child.v.text.text);
                cost.words += double(words) * wordWeight(depth + 1, 0);
                children += words;
                break;
            }
            case GUMBO_NODE_CDATA:
            case GUMBO_NODE_COMMENT:
                cost.words += wordWeight(depth + 1, 0);
                ++children;
                break;
            default:  // litehtml makes nothing of a template
                break;
        }
    }
    facts.mostChildren = std::max(facts.mostChildren, children);
    return cost.words <= PageCost::kMaxWords;
}

}  // namespace

PageCost PageCost::of(const GumboNode& root, std::size_t bytes) {
    PageCost cost;
    cost.bytes = bytes;
    TreeFacts facts;
    if (bytes > kMaxBytes || !readTree(root, 1, cost, facts)) return cost;
    TableStyles tableStyles;
    double generatedWords = 0;
    if (!facts.sheets.empty()) {
        SelectorCost selectors(root, double(facts.mostChildren));
        StyleRules rules(kMaxStyleNesting, [&](const StyleSelector& selector) {
            if (selectors.tests() > kMaxSelectorTests) return;
            selectors.add(selector);
            tableStyles.add(selector);
            cost.longestSelector = std::max(cost.longestSelector, selector.length);
            const double styled = selectors.mostStyled(selector);
            cost.floats += selector.load.floats ? styled : 0;
            cost.stacked += selector.load.stacks ? styled : 0;
            if (selector.stylesContent)
                generatedWords += styled * contentWords(selector.load.content, facts.longestAttribute) *
                                  wordWeight(cost.nesting, 0);
        });
        for (const std::string& sheet : facts.sheets) rules.read(sheet);
        cost.styleNesting = rules.deepestMedia();
        cost.selectorTests = selectors.tests();
        cost.words += generatedWords;
        if (!cost.isWithinLimits()) return cost;
    }
    if (facts.hasTableTags || facts.styleAttributesMayMakeTableParts || tableStyles.mayMakeTableParts()) {
        TableGrids grids(tableStyles);
        // Weighed again, with the tables around each.
        cost.elements = cost.words = 0;
        grids.read(root, [&](const GumboNode& node, int depth, int tables) {
            if (node.type == GUMBO_NODE_ELEMENT) {
                cost.elements += elementWeight(depth, tables);
            } else if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE) {
                cost.words += double(wordsIn(node.v.text.text)) * wordWeight(depth, tables);
            } else {
                cost.words += wordWeight(depth, tables);
            }
        });
        cost.words += generatedWords;
        cost.tableCells = grids.cells();
        cost.tableRows = grids.mostRows();
        cost.tableNesting = grids.deepestNesting();
    }
    return cost;
}

bool PageCost::isWithinLimits() const {
    return bytes <= kMaxBytes && nesting <= kMaxNesting && elements <= kMaxElements && words <= kMaxWords &&
           tableCells <= kMaxTableCells && tableRows <= kMaxTableRows && tableNesting <= kMaxTableNesting &&
           styleNesting <= kMaxStyleNesting && selectorTests <= kMaxSelectorTests &&
           longestSelector <= kMaxSelectorLength && floats <= kMaxFloats && stacked <= kMaxStacked;
}

}  // namespace platform
