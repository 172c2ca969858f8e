/*
 * Computes SHA-1 and MD5 digests through OpenSSL and spells them in hexadecimal. The text
 * overloads view their characters as bytes without copying and pass them to the byte overloads,
 * which share one helper.
 */
#include "platform/core/Hash.h"

#include <openssl/evp.h>

namespace platform {

namespace {

std::string hexDigest(const EVP_MD* algorithm, std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, algorithm, nullptr) != 1) return {};
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // The high half of each byte goes first, so 0x3C becomes "3c" and a leading zero is kept:
        // 0x05 becomes "05".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
    }
    return hex;
}

std::span<const std::uint8_t> bytesOfText(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string sha1Hex(std::span<const std::uint8_t> bytes) {
    return hexDigest(EVP_sha1(), bytes);
}

std::string sha1Hex(std::string_view text) {
    return sha1Hex(bytesOfText(text));
}

std::string md5Hex(std::span<const std::uint8_t> bytes) {
    return hexDigest(EVP_md5(), bytes);
}

std::string md5Hex(std::string_view text) {
    return md5Hex(bytesOfText(text));
}

}  // namespace platform
