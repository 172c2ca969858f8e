#pragma once
#include <cstdint>
#include <string>

// One reported link state.
struct ZelDrawStatis {
    std::string pointID;
    std::int32_t statisType = 0;  // a StatisTypeCode
};
