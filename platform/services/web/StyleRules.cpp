/*
 * Breaks a style sheet into selectors, each carrying the table parts and drawing load its rule
 * declares, and hands them one by one to a callback. The text goes from readRules, which calls
 * itself through readMediaRule for nested @media rules, to addRule, which reads the declarations
 * once and splits the selectors at commas, then to selectorOf and compoundOf. Comments must
 * already be gone, since the bracket and comma searches would read inside them; withoutComments
 * does that beforehand. The deepest @media nesting seen is the one result kept between sheets.
 */
#include "platform/services/web/StyleRules.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace platform {

namespace {

// Leaves out the form feed that trimmed takes off by default, so a form feed before a property
// name stays part of that name.
constexpr std::string_view kSpaces = " \n\r\t";

std::string_view trimmed(std::string_view text, std::string_view spaces = " \n\r\t\f") {
    // Once a start is found, the search from the end cannot fail: "  a b " starts at 2, ends at 4
    // and gives three characters.
    const size_t start = text.find_first_not_of(spaces);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(spaces) - start + 1);
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values, which a plain char can hold for bytes of UTF-8
    // text, hence the cast.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Where the bracket opened at `open` closes, counting brackets inside as litehtml does.
size_t closingBracket(std::string_view text, size_t open, char opening, char closing) {
    // text[open] must be the opening bracket, so that depth is 1 before a closing one is met. In
    // "(a(b)c)" depth goes 1, 2, 1, 0 and the result is 6. Brackets within quotes count too, and
    // an unclosed one gives npos.
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        if (text[at] == opening) ++depth;
        if (text[at] == closing && --depth == 0) return at;
    }
    return std::string_view::npos;
}

TableParts partsOfDisplay(std::string_view value) {
    // Carries kTable as well, so TableGrids reads such a group as a table with a grid of its own
    // and adds one cell for the table around it.
    constexpr unsigned kHeaderOrFooter = TableParts::kTable | TableParts::kHeaderOrFooter;
    static constexpr std::pair<std::string_view, unsigned> kDisplays[] = {
        {"table", TableParts::kTable},
        {"inline-table", TableParts::kTable},
        {"table-header-group", kHeaderOrFooter},
        {"table-footer-group", kHeaderOrFooter},
        {"table-row-group", TableParts::kRowGroup},
        {"table-row", TableParts::kRow},
        {"table-cell", TableParts::kCell},
        {"inherit", TableParts::kAsParent},
    };
    // Exact names go first, because the looser search for "table" below would match them too. What
    // falls through to it is a value such as "table-caption".
    for (const auto& [name, part] : kDisplays)
        if (value == name) return part;
    // A value litehtml may read otherwise than a browser does is taken as anything it could be.
    if (value.find("table") != std::string_view::npos || value.find("inherit") != std::string_view::npos)
        return TableParts(TableParts::kNone | kHeaderOrFooter | TableParts::kRowGroup | TableParts::kRow |
                          TableParts::kCell | TableParts::kAsParent);
    // An ordinary display such as "block" is a part of its own, not the empty set: empty means
    // that nothing was declared.
    return TableParts::kNone;
}

// Hands over each declaration's name and value, lower case, without `!important`.
void forEachDeclaration(std::string_view declarations,
                        const std::function<void(const std::string& name, const std::string& value)>& take) {
    while (!declarations.empty()) {
        // find gives npos when no semicolon is left, and min turns that into the end of the text,
        // so a last declaration without one is still read and the loop then ends.
        const size_t end = std::min(declarations.find(';'), declarations.size());
        const std::string_view declaration = declarations.substr(0, end);
        declarations.remove_prefix(std::min(end + 1, declarations.size()));
        const size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = lowerCase(trimmed(declaration.substr(0, colon), kSpaces));
        const std::string_view rest = declaration.substr(colon + 1);
        // "Float: LEFT !important" is handed over as "float" and "left". Callers compare with
        // lower-case literals, and importance plays no part in what they gather.
        const std::string value = lowerCase(trimmed(rest.substr(0, rest.find('!'))));
        if (!value.empty()) take(name, value);
    }
}

bool isCombinator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '>' || c == '+' || c == '~';
}

// Reading from the right, " > " gives Child, and " > + " gives NextSibling because the plus is met
// first.
StyleCombinator combinatorIn(std::string_view gap) {
    // As litehtml does: the last sign other than a space in the gap, else a space.
    for (size_t at = gap.size(); at-- > 0;) {
        if (gap[at] == '>') return StyleCombinator::Child;
        if (gap[at] == '+') return StyleCombinator::NextSibling;
        if (gap[at] == '~') return StyleCombinator::Sibling;
    }
    return StyleCombinator::Descendant;
}

// Expects the name in lower case and without its argument: ":nth-child(2)" arrives as "nth-child".
bool countsSiblings(std::string_view pseudoClass) {
    static constexpr std::string_view kCounting[] = {
        "first-child",  "last-child", "only-child",     "first-of-type", "last-of-type",
        "only-of-type", "nth-child",  "nth-last-child", "nth-of-type",   "nth-last-of-type"};
    return std::ranges::find(kCounting, pseudoClass) != std::end(kCounting);
}

// The compound as litehtml reads it: a tag up to the first of ".#[:", then classes, ids, attribute tests
// and pseudo-classes or pseudo-elements. Attribute tests and most pseudo-classes ask for nothing here.
StyleCompound compoundOf(std::string_view text, bool& stylesContent) {
    // For "div.note:nth-child(2)" the tag is "div", the mark at 3 gives the class "note", and the
    // one at 8 gives a pseudo-class whose argument is skipped, setting asksMore and
    // countsSiblings. "*" leaves the tag empty, which stands for any element.
    static constexpr std::string_view kMarks = ".#[:";
    StyleCompound compound;
    size_t at = std::min(text.find_first_of(kMarks), text.size());
    if (const std::string_view tag = text.substr(0, at); tag != "*") compound.tag = lowerCase(tag);
    while (at < text.size()) {
        const char mark = text[at];
        size_t end = std::min(text.find_first_of(kMarks, at + 1), text.size());
        if (mark == '[') {
            // Looks for the next mark only from the closing bracket on, so the dot in [href=a.b]
            // does not start a class.
            end = std::min(text.find(']', at), text.size());
            end = std::min(text.find_first_of(kMarks, end), text.size());
            compound.asksMore = true;
        } else if (mark == ':') {
            // Both ":before" and "::before" are taken, since the name is read from after one colon
            // or two.
            const bool element = at + 1 < text.size() && text[at + 1] == ':';
            const size_t nameStart = at + (element ? 2 : 1);
            end = std::min(text.find_first_of(element ? kMarks : ".#[:(", nameStart), text.size());
            const std::string name = lowerCase(text.substr(nameStart, end - nameStart));
            if (end < text.size() && text[end] == '(') {
                const size_t closing = closingBracket(text, end, '(', ')');
                end = closing == std::string_view::npos ? text.size() : closing + 1;  // unclosed: the rest
            }
            if (name == "before" || name == "after") {
                stylesContent = true;
            } else {
                // Still recorded as a condition though it is not evaluated, so that selectorOf
                // does not call the selector sure to match.
                compound.asksMore = true;
                compound.countsSiblings = compound.countsSiblings || countsSiblings(name);
            }
        } else {
            std::string name = lowerCase(text.substr(at + 1, end - at - 1));
            (mark == '.' ? compound.classes : compound.ids).push_back(std::move(name));
        }
        at = std::max(end, at + 1);
    }
    return compound;
}

// The selector's compounds: the text between combinators, brackets and parentheses kept whole. Where
// litehtml might split a selector otherwise (quotes, escapes), each compound is read as any element.
StyleSelector selectorOf(std::string_view text, TableParts parts, const StyleLoad& load) {
    StyleSelector selector;
    selector.parts = parts;
    selector.length = text.size();
    selector.load = load;
    // Quotes and backslashes may hide combinators or marks, so one of them anywhere makes each
    // compound an asksMore one without a tag, and the selector is assumed to style content too.
    const bool readable = text.find_first_of("\"'\\") == std::string_view::npos;
    for (size_t at = 0; at < text.size();) {
        const size_t gap = at;
        while (at < text.size() && isCombinator(text[at])) ++at;
        // A trailing gap ends the loop before it can add a combinator, and a leading one is
        // dropped below, so there is one combinator fewer than compounds. Text of combinators
        // alone leaves no compounds, which addRule checks for.
        if (at == text.size()) break;
        if (!selector.compounds.empty())
            selector.combinators.push_back(combinatorIn(text.substr(gap, at - gap)));
        const size_t start = at;
        // Inside brackets the combinator characters are plain text: the plus in ":nth-child(2n+1)"
        // does not split the compound. A stray closing bracket is ignored rather than taking the
        // count below zero.
        for (int nested = 0; at < text.size() && (nested > 0 || !isCombinator(text[at])); ++at) {
            if (text[at] == '[' || text[at] == '(') ++nested;
            if ((text[at] == ']' || text[at] == ')') && nested > 0) --nested;
        }
        bool stylesContent = false;
        StyleCompound anyElement;
        anyElement.asksMore = true;
        selector.compounds.push_back(readable ? compoundOf(text.substr(start, at - start), stylesContent)
                                              : anyElement);
        // Assigned anew for each compound, so the last one decides, being the one that is styled.
        selector.stylesContent = stylesContent || !readable;
    }
    // With a second compound the match depends on other elements, and with asksMore on a test not
    // evaluated here.
    selector.isSure = selector.compounds.size() == 1 && !selector.compounds.front().asksMore;
    return selector;
}

}  // namespace

std::string StyleRules::withoutComments(std::string_view sheet) {
    std::string text;
    text.reserve(sheet.size());
    for (size_t at = 0; at < sheet.size();) {
        const size_t opens = sheet.find("/*", at);
        text.append(sheet.substr(at, opens == std::string_view::npos ? std::string_view::npos : opens - at));
        if (opens == std::string_view::npos) break;
        text += ' ';
        const size_t closes = sheet.find("*/", opens + 2);
        at = closes == std::string_view::npos ? sheet.size() : closes + 2;
    }
    return text;
}

TableParts StyleRules::partsDeclaredIn(std::string_view declarations) {
    TableParts parts;
    // Parts add up over the block: "display:table; display:block" gives both kTable and kNone, for
    // either may be what the element becomes.
    forEachDeclaration(declarations, [&](const std::string& name, const std::string& value) {
        if (name == "display") parts |= partsOfDisplay(value);
        // A floating element is laid out as a block, whatever its display.
        if (name == "float" && value != "none") parts |= TableParts::kNone;
    });
    return parts;
}

StyleLoad StyleRules::loadDeclaredIn(std::string_view declarations) {
    StyleLoad load;
    // Here a later declaration replaces an earlier one, unlike in partsDeclaredIn: "float:left;
    // float:none" leaves floats false.
    forEachDeclaration(declarations, [&](const std::string& name, const std::string& value) {
        if (name == "float") load.floats = value != "none";
        if (name == "z-index") load.stacks = value != "auto";
        if (name == "content") load.content = value;
    });
    return load;
}

StyleRules::StyleRules(int deepestMediaRead, SelectorFound found)
    : deepestMediaRead_(deepestMediaRead), found_(std::move(found)) {}

void StyleRules::read(std::string_view sheet) {
    readRules(sheet, 0);
}

void StyleRules::readRules(std::string_view text, int mediaDepth) {
    deepestMedia_ = std::max(deepestMedia_, mediaDepth);
    size_t at = text.find_first_not_of(kSpaces);
    while (at != std::string_view::npos) {
        // Takes a whole run of at-rules before looking for an ordinary rule. Each ends at its
        // semicolon or matching '}', so braces nested in it are never mistaken for the next
        // rule's.
        while (at != std::string_view::npos && text[at] == '@') {
            const size_t start = at;
            at = text.find_first_of("{;", at);
            if (at != std::string_view::npos && text[at] == '{') at = closingBracket(text, at, '{', '}');
            const std::string_view rule =
                text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start + 1);
            if (rule.starts_with("@media")) readMediaRule(rule, mediaDepth + 1);
            if (at != std::string_view::npos) at = text.find_first_not_of(kSpaces, at + 1);
        }
        if (at == std::string_view::npos) break;
        const size_t open = text.find('{', at), close = text.find('}', at);
        if (open == std::string_view::npos || close == std::string_view::npos) break;
        // A '}' before the '{' leaves litehtml reading the declarations to the sheet's end.
        addRule(text.substr(at, open - at),
                close > open ? text.substr(open + 1, close - open - 1) : text.substr(open + 1),
                mediaDepth > 0);
        // Resumes after the '}' even when it came before the '{'. In "a } b { c:d }" the first
        // pass takes "a } b" as selectors, and the second starts at "b" and reads that rule again.
        // Since the '}' is never before `at`, each pass moves forward.
        at = text.find_first_not_of(kSpaces, close + 1);
    }
}

void StyleRules::readMediaRule(std::string_view rule, int mediaDepth) {
    // Bounds the recursion. The depth is recorded before turning back, so with a limit of 2 a
    // third level makes deepestMedia() 3, which shows that the limit was passed.
    if (mediaDepth > deepestMediaRead_) {
        deepestMedia_ = std::max(deepestMedia_, mediaDepth);
        return;
    }
    const size_t open = rule.find('{'), close = rule.rfind('}');
    if (open == std::string_view::npos) return;
    const bool closed = close != std::string_view::npos && close > open;
    readRules(rule.substr(open + 1, closed ? close - open - 1 : std::string_view::npos), mediaDepth);
}

void StyleRules::addRule(std::string_view selectors, std::string_view declarations, bool underMedia) {
    // Worked out once, as the selectors of a rule share its declarations: "h1, .note" leads to two
    // calls with equal parts and load.
    const TableParts parts = partsDeclaredIn(declarations);
    const StyleLoad load = loadDeclaredIn(declarations);
    while (true) {
        const size_t comma = selectors.find(',');
        if (const std::string_view text = trimmed(selectors.substr(0, comma)); !text.empty()) {
            StyleSelector selector = selectorOf(text, parts, load);
            // A rule of an @media rule applies only on some screens.
            selector.isSure = selector.isSure && !underMedia;
            // The selector lives only for this turn of the loop, so the callback must copy what it
            // wants to keep.
            if (!selector.compounds.empty()) found_(selector);
        }
        if (comma == std::string_view::npos) break;
        selectors.remove_prefix(comma + 1);
    }
}

}  // namespace platform
