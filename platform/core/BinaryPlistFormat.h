#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The parts of the binary property-list layout that both the writer and the bounds check rely on.
namespace platform::binary_plist {

// Constants here are private to each file (not `inline`): with one shared definition, the
// sanitizer build took a text's start and end from two different copies of its literal.

constexpr std::string_view kMagic = "bplist00";
// The trailer closes the file: 6 unused bytes, the offset size, the reference size, then the
// object count, the top object and the offset table's position, 8 bytes each.
constexpr size_t kTrailerSize = 32;

// The high four bits of an object's first byte give its type.
enum Type : std::uint8_t {
    kSimple = 0x0,  // false 0x08, true 0x09
    kInteger = 0x1,
    kReal = 0x2,
    kData = 0x4,
    kAscii = 0x5,
    kUtf16 = 0x6,
    kUid = 0x8,
    kArray = 0xA,
    kSet = 0xC,
    kDictionary = 0xD,
};
// A low nibble of 0xF means the count follows as an integer object.
constexpr std::uint8_t kCountFollows = 0xF;

}  // namespace platform::binary_plist
