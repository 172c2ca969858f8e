#pragma once
#include "platform/core/Date.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>
#include <string_view>

// The moment of a server time text "yyyy-MM-dd HH:mm:ss" in the device's zone; none for anything else,
// a day the month does not have included.
std::optional<platform::Date> parseEventTime(std::string_view text);

// What an event row shows for its time: the relative text of the server's time ("刚刚", "5分钟前" ...),
// or the empty text when the server sent none or something that is not such a time.
std::string eventTimeText(const platform::Json& eventTime);
