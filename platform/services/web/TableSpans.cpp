#include "platform/services/web/TableSpans.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {

struct SpanLimit {
    std::string_view name;
    int highest;
    int forNone;  // what a span of 0 stands for
};

// A column span of 0 is one column; a row span of 0 reaches the end of its rows, which in litehtml's one
// grid for the whole table is the table's last row.
constexpr SpanLimit kSpanLimits[] = {{"colspan", 1000, 1}, {"rowspan", 65534, 65534}};

bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The span an attribute's value gives, read as browsers read it: spaces, a plus, then digits, the rest
// ignored. A value without digits, or a negative one, gives 1.
int spanOf(std::string_view value, const SpanLimit& limit) {
    size_t at = 0;
    while (at < value.size() && isHtmlSpace(value[at])) ++at;
    if (at < value.size() && value[at] == '+') ++at;
    if (at == value.size() || !isDigit(value[at])) return 1;
    int span = 0;
    for (; at < value.size() && isDigit(value[at]); ++at)
        span = std::min(span * 10 + (value[at] - '0'), limit.highest);
    return span == 0 ? limit.forNone : span;
}

// One piece of the page's text to write anew.
struct Rewrite {
    size_t at = 0;
    size_t length = 0;
    std::string text;
};

// The rewrite that states `span` for an attribute, or none when gumbo's text of it is not in the page.
std::optional<Rewrite> rewriteOf(const GumboAttribute& attribute, std::string_view page, int span) {
    const std::string quoted = "\"" + std::to_string(span) + "\"";
    // An attribute without a value ("<td colspan>") gets one after its name.
    const bool hasValue =
        attribute.original_value.length > 0 && attribute.original_value.data != attribute.original_name.data;
    const GumboStringPiece& piece = hasValue ? attribute.original_value : attribute.original_name;
    if (piece.data < page.data() || piece.data + piece.length > page.data() + page.size())
        return std::nullopt;
    const size_t start = size_t(piece.data - page.data());
    if (hasValue) return Rewrite{start, piece.length, quoted};
    return Rewrite{start + piece.length, 0, "=" + quoted};
}

void addRewrites(const GumboElement& element, std::string_view page, std::vector<Rewrite>& rewrites) {
    for (unsigned index = 0; index < element.attributes.length; ++index) {
        const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[index]);
        for (const SpanLimit& limit : kSpanLimits) {
            if (attribute.name != limit.name) continue;
            if (auto rewrite = rewriteOf(attribute, page, spanOf(attribute.value, limit)))
                rewrites.push_back(std::move(*rewrite));
        }
    }
}

// Every span attribute of the parsed page, in the order of the page's text.
std::vector<Rewrite> rewritesOf(const GumboNode& document, std::string_view page) {
    std::vector<Rewrite> rewrites;
    std::vector<const GumboNode*> pending{&document};
    while (!pending.empty()) {
        const GumboNode& node = *pending.back();
        pending.pop_back();
        const GumboVector* children = nullptr;
        if (node.type == GUMBO_NODE_DOCUMENT) {
            children = &node.v.document.children;
        } else if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE) {
            addRewrites(node.v.element, page, rewrites);
            children = &node.v.element.children;
        }
        for (unsigned index = 0; children && index < children->length; ++index)
            pending.push_back(static_cast<const GumboNode*>(children->data[index]));
    }
    // An element the parser opens again (a <b> across a paragraph's end) repeats its attributes' text.
    const auto byPlace = [](const Rewrite& a, const Rewrite& b) { return a.at < b.at; };
    std::sort(rewrites.begin(), rewrites.end(), byPlace);
    const auto samePlace = [](const Rewrite& a, const Rewrite& b) { return a.at == b.at; };
    rewrites.erase(std::unique(rewrites.begin(), rewrites.end(), samePlace), rewrites.end());
    return rewrites;
}

bool mentionsSpans(std::string_view html) {
    const auto sameLetter = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    return std::ranges::any_of(kSpanLimits, [&](const SpanLimit& limit) {
        return std::search(html.begin(), html.end(), limit.name.begin(), limit.name.end(), sameLetter) !=
               html.end();
    });
}

}  // namespace

std::string clampTableSpans(std::string html) {
    if (!mentionsSpans(html)) return html;
    // Read as litehtml reads the page: with the same parser, up to the first nul.
    const std::string_view page(html.c_str());
    const std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> parsed(
        gumbo_parse(html.c_str()),
        [](GumboOutput* output) { gumbo_destroy_output(&kGumboDefaultOptions, output); });
    if (!parsed) return html;
    const std::vector<Rewrite> rewrites = rewritesOf(*parsed->document, page);
    if (rewrites.empty()) return html;
    std::string clamped;
    clamped.reserve(html.size() + 8 * rewrites.size());
    size_t copied = 0;
    for (const Rewrite& rewrite : rewrites) {
        clamped.append(html, copied, rewrite.at - copied).append(rewrite.text);
        copied = rewrite.at + rewrite.length;
    }
    return clamped.append(html, copied);
}

}  // namespace platform
