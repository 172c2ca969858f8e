#include "platform/services/web/PageGate.h"

#include "platform/services/web/CellSpan.h"
#include "platform/services/web/PageCost.h"
#include "platform/services/web/PageParse.h"

#include <gumbo.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

namespace {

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
        for (const CellSpan& span : {kColumnSpan, kRowSpan}) {
            if (attribute.name != span.attribute) continue;
            if (auto rewrite = rewriteOf(attribute, page, span.of(attribute.value)))
                rewrites.push_back(std::move(*rewrite));
        }
    }
}

// Every span attribute of the page, on any element (any one may be laid out as a cell), in the order of
// the page's text.
std::vector<Rewrite> spanRewrites(const GumboNode& document, std::string_view page) {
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

}  // namespace

std::optional<std::string> admittedPage(std::string html) {
    // litehtml reads the page up to its first nul.
    html.resize(std::strlen(html.c_str()));
    if (html.size() > PageCost::kMaxBytes) return std::nullopt;
    const std::unique_ptr<PageParse> parsed = PageParse::of(html);
    if (!parsed || !PageCost::of(*parsed->output().root, html.size()).isWithinLimits()) return std::nullopt;
    const std::vector<Rewrite> rewrites = spanRewrites(*parsed->output().document, html);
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
