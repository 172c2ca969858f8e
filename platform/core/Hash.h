#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Digests as lower-case hexadecimal: SHA-1 gives 40 digits, MD5 32. Texts are hashed as their UTF-8
// bytes. The result is empty only when the crypto library refuses the algorithm.
std::string sha1Hex(std::span<const std::uint8_t> bytes);
std::string sha1Hex(std::string_view text);
std::string md5Hex(std::span<const std::uint8_t> bytes);
std::string md5Hex(std::string_view text);

}  // namespace platform
