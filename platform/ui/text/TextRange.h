#pragma once
#include <cstddef>

namespace platform {

// A run of a text in UTF-16 units, the way the phone names the part of a text an edit replaces.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

}  // namespace platform
