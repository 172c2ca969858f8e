/*
 * Parses a table cell's span attribute into a bounded number, the bound and the meaning of zero
 * coming from the CellSpan itself.
 */
#include "platform/services/web/CellSpan.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int CellSpan::of(std::string_view value) const {
    size_t at = 0;
    while (at < value.size() && isHtmlSpace(value[at])) ++at;
    if (at < value.size() && value[at] == '+') ++at;
    if (at == value.size() || !isDigit(value[at])) return 1;
    int span = 0;
    // Capping after each digit keeps the int from overflowing, however long the number: with
    // highest 1000, "99999" goes 9, 99, 999, 1000, 1000.
    for (; at < value.size() && isDigit(value[at]); ++at)
        span = std::min(span * 10 + (value[at] - '0'), highest);
    return span == 0 ? forNone : span;
}

int CellSpan::of(const GumboElement& element) const {
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, attribute.data());
    return found ? of(found->value) : 1;
}

}  // namespace platform
