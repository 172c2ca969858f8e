/*
 * Cuts one page out of a list held whole in memory and answers it with the count of items after
 * it. The page text is parsed strictly first, and only a valid number reaches the slicing. Both
 * ends of the slice are clamped to the list's size, so the indexing stays in range.
 */
#include "tools/sample-server/PagedAnswer.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace sampleserver {

namespace {

// PHP would read "2abc" as 2; the sample city is stricter so a client's formatting slip shows.
std::optional<int> pageNumber(const std::string& text) {
    int page = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
    // from_chars stops at the first character it cannot read, so the end check is what refuses
    // "2abc"; empty or overflowing text shows up in `error`.
    if (error != std::errc() || end != text.data() + text.size() || page < 1) return std::nullopt;
    return page;
}

}  // namespace

Answer pageAnswer(const platform::Json& items, const std::string& page, RemainAs remainAs) {
    const std::optional<int> number = pageNumber(page);
    if (!number) return Answer::refused("页码无效");
    const size_t total = items.size();
    // With 23 items, page 3 runs from 20 to 23 and page 4 from 23 to 23, which adds nothing.
    // Widening to size_t before multiplying keeps a huge page number from overflowing int.
    const size_t first = std::min(total, size_t(*number - 1) * kPageSize);
    const size_t end = std::min(total, first + kPageSize);
    platform::Json onPage = platform::Json::array();
    for (size_t index = first; index < end; ++index) onPage.push(items[index]);
    const auto remain = std::int64_t(total - end);
    return Answer::okPaged(std::move(onPage), remainAs == RemainAs::Number
                                                  ? platform::Json(remain)
                                                  : platform::Json(std::to_string(remain)));
}

}  // namespace sampleserver
