#pragma once
#include "platform/core/Json.h"
#include "tools/sample-server/Answer.h"

#include <string>

namespace sampleserver {

// How a list sends its top-level "remain": some lists of the server send it as a number, others as
// its decimal text.
enum class RemainAs { Number, Text };

// Items on one page of every paged list.
inline constexpr int kPageSize = 10;

// Page `page` (counted from 1) of `items`, with "remain" the number of items after it; a page past
// the end is empty with "remain" 0. Refused when `page` is not a whole number from 1 on.
Answer pageAnswer(const platform::Json& items, const std::string& page, RemainAs remainAs);

}  // namespace sampleserver
