#pragma once
#include <optional>
#include <string>
#include <string_view>

// The three categories a traffic message can name, as a tag at the start of its text ("【缓慢路段】...")
// or as its remark ("缓慢路段"). Numbered 1 to 3, the number of their icons ("newEventBroadFlag2").
namespace EventCategoryTags {

// 1 "【畅通路段】", 2 "【缓慢路段】", 3 "【突发事件】": the category whose whole tag begins the text.
std::optional<int> leadingTag(std::string_view text);
// The text without the tag that begins it; the text itself when none does.
std::string_view withoutLeadingTag(std::string_view text);
// 1 "畅通路段", 2 "缓慢路段", 3 "突发事件": the category a remark names exactly.
std::optional<int> namedByRemark(std::string_view remark);

}  // namespace EventCategoryTags
