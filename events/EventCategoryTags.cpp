#include "events/EventCategoryTags.h"

#include <array>

namespace EventCategoryTags {

namespace {

constexpr std::array<std::string_view, 3> kNames = {"畅通路段", "缓慢路段", "突发事件"};
constexpr std::array<std::string_view, 3> kTags = {"【畅通路段】", "【缓慢路段】", "【突发事件】"};

// The tags are compared byte for byte as whole UTF-8 texts, so a prefix can only match whole characters.
std::optional<size_t> tagIndexOf(std::string_view text) {
    for (size_t index = 0; index < kTags.size(); ++index)
        if (text.starts_with(kTags[index])) return index;
    return std::nullopt;
}

}  // namespace

std::optional<int> leadingTag(std::string_view text) {
    const auto index = tagIndexOf(text);
    return index ? std::optional(int(*index) + 1) : std::nullopt;
}

std::string_view withoutLeadingTag(std::string_view text) {
    const auto index = tagIndexOf(text);
    return index ? text.substr(kTags[*index].size()) : text;
}

std::optional<int> namedByRemark(std::string_view remark) {
    for (size_t index = 0; index < kNames.size(); ++index)
        if (remark == kNames[index]) return int(index) + 1;
    return std::nullopt;
}

}  // namespace EventCategoryTags
