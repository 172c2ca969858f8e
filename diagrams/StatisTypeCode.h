#pragma once
#include <cstdint>
#include <optional>

// The traffic state of a diagram link, and the colour the renderer fills its road area with.
namespace StatisTypeCode {

constexpr std::int32_t kNoState = -1;  // drawn dark; nothing the server sends becomes it
constexpr std::int32_t kSmooth = 0;
constexpr std::int32_t kSlow = 1;
constexpr std::int32_t kCongested = 2;

// The fill as 0x00RRGGBB; nothing for a value outside -1..2, whose area stays grey.
constexpr std::optional<std::uint32_t> fillColour(std::int32_t statisType) {
    switch (statisType) {
        case kNoState:
            return 0x141414;
        case kSmooth:
            return 0x14FF00;
        case kSlow:
            return 0xFF5700;
        case kCongested:
            return 0xFF0000;
        default:
            return std::nullopt;
    }
}

}  // namespace StatisTypeCode
