#pragma once
#include <cstdint>
#include <string>

// The marker of one diagram link: where its road area is filled from, and the link's state.
struct ZelDrawPoint {
    std::string pointID;          // the link id
    std::int32_t picX = 0;        // pixel of the base picture, from its left edge
    std::int32_t picY = 0;        // from its top edge
    std::int32_t statisType = 0;  // a StatisTypeCode
};
