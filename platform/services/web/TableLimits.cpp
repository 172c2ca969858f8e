#include "platform/services/web/TableLimits.h"

#include "platform/services/web/WebPage.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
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
constexpr SpanLimit kColumnSpan{"colspan", 1000, 1}, kRowSpan{"rowspan", 65534, 65534};
constexpr SpanLimit kSpanLimits[] = {kColumnSpan, kRowSpan};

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

int spanOf(const GumboNode& cell, const SpanLimit& limit) {
    const GumboAttribute* attribute = gumbo_get_attribute(&cell.v.element.attributes, limit.name.data());
    return attribute ? spanOf(attribute->value, limit) : 1;
}

std::vector<const GumboNode*> childrenOf(const GumboNode& node, std::initializer_list<GumboTag> tags) {
    std::vector<const GumboNode*> found;
    const GumboVector& children = node.v.element.children;
    for (unsigned index = 0; index < children.length; ++index) {
        const auto* child = static_cast<const GumboNode*>(children.data[index]);
        if (child->type == GUMBO_NODE_ELEMENT && std::ranges::find(tags, child->v.element.tag) != tags.end())
            found.push_back(child);
    }
    return found;
}

// The table's rows in their order, whether the parser put them in row groups or not.
std::vector<const GumboNode*> rowsOf(const GumboNode& table) {
    std::vector<const GumboNode*> rows;
    for (const GumboNode* child :
         childrenOf(table, {GUMBO_TAG_TR, GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT})) {
        if (child->v.element.tag == GUMBO_TAG_TR) {
            rows.push_back(child);
        } else {
            for (const GumboNode* row : childrenOf(*child, {GUMBO_TAG_TR})) rows.push_back(row);
        }
    }
    return rows;
}

// The cells litehtml's grid for the table takes: it pads every row to the table's widest row, so its rows
// times the columns of the widest, where a row's columns are its own cells' spans and those of cells
// above that span rows down into it.
std::int64_t gridCellsOf(const GumboNode& table) {
    const std::vector<const GumboNode*> rows = rowsOf(table);
    std::map<std::int64_t, std::int64_t> freedAtRow;  // columns that spans from above stop covering there
    std::int64_t fromAbove = 0, widest = 0;
    for (std::int64_t row = 0; row < std::int64_t(rows.size()); ++row) {
        if (const auto freed = freedAtRow.find(row); freed != freedAtRow.end()) fromAbove -= freed->second;
        std::int64_t columns = fromAbove;
        for (const GumboNode* cell : childrenOf(*rows[row], {GUMBO_TAG_TD, GUMBO_TAG_TH})) {
            const int across = spanOf(*cell, kColumnSpan), down = spanOf(*cell, kRowSpan);
            columns += across;
            if (down < 2) continue;
            fromAbove += across;
            freedAtRow[row + down] += across;
        }
        widest = std::max(widest, columns);
    }
    return std::int64_t(rows.size()) * widest;
}

// What the parsed page asks of litehtml's tables.
struct TableReading {
    std::vector<Rewrite> rewrites;  // every span attribute, in the order of the page's text
    std::int64_t gridCells = 0;     // over all its tables
};

TableReading readTables(const GumboNode& document, std::string_view page) {
    TableReading reading;
    std::vector<const GumboNode*> pending{&document};
    while (!pending.empty()) {
        const GumboNode& node = *pending.back();
        pending.pop_back();
        const GumboVector* children = nullptr;
        if (node.type == GUMBO_NODE_DOCUMENT) {
            children = &node.v.document.children;
        } else if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE) {
            addRewrites(node.v.element, page, reading.rewrites);
            if (node.v.element.tag == GUMBO_TAG_TABLE) reading.gridCells += gridCellsOf(node);
            children = &node.v.element.children;
        }
        for (unsigned index = 0; children && index < children->length; ++index)
            pending.push_back(static_cast<const GumboNode*>(children->data[index]));
    }
    // An element the parser opens again (a <b> across a paragraph's end) repeats its attributes' text.
    std::vector<Rewrite>& rewrites = reading.rewrites;
    const auto byPlace = [](const Rewrite& a, const Rewrite& b) { return a.at < b.at; };
    std::sort(rewrites.begin(), rewrites.end(), byPlace);
    const auto samePlace = [](const Rewrite& a, const Rewrite& b) { return a.at == b.at; };
    rewrites.erase(std::unique(rewrites.begin(), rewrites.end(), samePlace), rewrites.end());
    return reading;
}

// A page without a table or a span gives nothing to read here, and is not parsed twice: the parser makes
// table rows and cells only inside a <table>.
bool mentionsTables(std::string_view html) {
    static constexpr std::string_view kWords[] = {"colspan", "rowspan", "<table"};
    const auto sameLetter = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    return std::ranges::any_of(kWords, [&](std::string_view word) {
        return std::search(html.begin(), html.end(), word.begin(), word.end(), sameLetter) != html.end();
    });
}

}  // namespace

std::optional<std::string> withinTableLimits(std::string html) {
    if (!mentionsTables(html)) return html;
    // Read as litehtml reads the page: with the same parser, up to the first nul.
    const std::string_view page(html.c_str());
    const std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> parsed(
        gumbo_parse(html.c_str()),
        [](GumboOutput* output) { gumbo_destroy_output(&kGumboDefaultOptions, output); });
    if (!parsed) return html;
    const TableReading reading = readTables(*parsed->document, page);
    if (reading.gridCells > WebPage::kMaxTableCells) return std::nullopt;
    if (reading.rewrites.empty()) return html;
    std::string clamped;
    clamped.reserve(html.size() + 8 * reading.rewrites.size());
    size_t copied = 0;
    for (const Rewrite& rewrite : reading.rewrites) {
        clamped.append(html, copied, rewrite.at - copied).append(rewrite.text);
        copied = rewrite.at + rewrite.length;
    }
    return clamped.append(html, copied);
}

}  // namespace platform
