/*
 * Converts between seconds since 1970 and calendar fields by shifting the time by the zone's fixed
 * offset and treating the result as UTC. formatDate prints the fields that componentsOf yields,
 * and fromComponents goes the other way.
 */
#include "platform/core/Date.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// Pattern letters and how many digits each field is printed with.
struct Token {
    std::string_view letters;
    int DateComponents::*field;
    int width;
};
// Case tells month (MM) from minute (mm). No entry is a prefix of another, so their order doesn't
// matter.
constexpr Token kTokens[] = {
    {"yyyy", &DateComponents::year, 4}, {"MM", &DateComponents::month, 2},
    {"dd", &DateComponents::day, 2},    {"HH", &DateComponents::hour, 2},
    {"mm", &DateComponents::minute, 2}, {"ss", &DateComponents::second, 2},
};

std::atomic<int> deviceZoneOffset{TimeZone::beijing().secondsFromGMT};

}  // namespace

TimeZone TimeZone::device() {
    return {deviceZoneOffset};
}

void TimeZone::setDevice(TimeZone zone) {
    deviceZoneOffset = zone.secondsFromGMT;
}

DateComponents componentsOf(Date date, TimeZone zone) {
    using namespace std::chrono;
    // Floor, not truncation, keeps times before 1970 in the right second: -0.5 becomes -1, which
    // is 23:59:59 on the day before in GMT.
    const auto local = static_cast<long long>(std::floor(date.secondsSince1970)) + zone.secondsFromGMT;
    const sys_seconds moment{seconds{local}};
    const auto day = floor<days>(moment);
    const year_month_day ymd{day};
    const hh_mm_ss time{moment - day};
    return {int(ymd.year()),           int(unsigned(ymd.month())),  int(unsigned(ymd.day())),
            int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count())};
}

Date Date::fromComponents(int year, int month, int day, int hour, int minute, int second, TimeZone zone) {
    using namespace std::chrono;
    // The month must be 1 to 12, but a day past the month's end runs on: 31 April becomes 1 May.
    const sys_days days{std::chrono::year{year} / month / day};
    const auto seconds = days.time_since_epoch() / 1s + hour * 3600LL + minute * 60LL + second;
    // The fields are local, so the offset is subtracted: 08:00 on 1970-01-01 in Beijing gives 0.
    return {double(seconds - zone.secondsFromGMT)};
}

std::string formatDate(Date date, std::string_view pattern, TimeZone zone) {
    const DateComponents fields = componentsOf(date, zone);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        bool matched = false;
        for (const Token& token : kTokens) {
            // Near the pattern's end substr returns fewer characters, which match no token.
            if (pattern.substr(i, token.letters.size()) != token.letters) continue;
            char digits[16];
            std::snprintf(digits, sizeof digits, "%0*d", token.width, fields.*token.field);
            out += digits;
            i += token.letters.size();
            matched = true;
            break;
        }
        // Copies one character, so a lone "M" stays as it is.
        if (!matched) out += pattern[i++];
    }
    return out;
}

}  // namespace platform
