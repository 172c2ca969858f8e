// The middle value of a bench's samples, which a stall on a loaded machine does not move.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

inline double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::ranges::nth_element(values, middle);
    return *middle;
}

}  // namespace bench
