#pragma once
#include "platform/core/Json.h"

#include <string>

// The time texts of the traffic-information rows, for a server time "yyyy-MM-dd HH:mm:ss" against the
// clock's today in the device's zone. Anything that is not such a time gives the empty text.
namespace TrafficInfoTimeText {

// "今天 上午 09:05", "昨天 下午 11:40", else "11-30 下午 11:40": events and broadcasts.
std::string transferTime(const platform::Json& serverTime);
// "今天", "昨天", else "2026-11-30": news rows.
std::string formatDateWithString(const platform::Json& serverTime);

}  // namespace TrafficInfoTimeText
