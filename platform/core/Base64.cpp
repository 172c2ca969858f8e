#include "platform/core/Base64.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> makeSextets() {
    std::array<std::int8_t, 256> sextets{};
    sextets.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        sextets[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return sextets;
}
constexpr std::array<std::int8_t, 256> kSextets = makeSextets();

std::int8_t sextetOf(char c) {
    return kSextets[static_cast<unsigned char>(c)];
}

// Appends the bytes that `count` sextets (2 to 4) of a group make: 1, 2 or 3.
void appendGroup(Bytes& out, const std::array<std::uint8_t, 4>& sextets, std::size_t count) {
    const std::uint32_t bits = (sextets[0] << 18) | (sextets[1] << 12) | (sextets[2] << 6) | sextets[3];
    for (std::size_t i = 0; i + 1 < count; ++i)
        out.push_back(static_cast<std::uint8_t>(bits >> (16 - 8 * i)));
}

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes, std::size_t lineLength) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4 + (lineLength ? bytes.size() / lineLength + 1 : 0));
    std::size_t lineCount = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t bits = 0;
        for (std::size_t j = 0; j < 3; ++j) bits = (bits << 8) | (j < count ? bytes[i + j] : 0);
        for (std::size_t j = 0; j < 4; ++j)
            text += j <= count ? kAlphabet[(bits >> (18 - 6 * j)) & 0x3F] : '=';
        lineCount += 4;
        if (lineLength > 0 && lineCount >= lineLength) {
            text += '\n';
            lineCount = 0;
        }
    }
    return text;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool isLast = i + 4 == text.size();
        const std::string_view quad = text.substr(i, 4);
        const std::size_t padding = isLast ? quad.size() - quad.find_last_not_of('=') - 1 : 0;
        if (padding > 2) return std::nullopt;
        std::array<std::uint8_t, 4> sextets{};
        for (std::size_t j = 0; j < 4 - padding; ++j) {
            const std::int8_t sextet = sextetOf(quad[j]);
            if (sextet == kNotInAlphabet) return std::nullopt;
            sextets[j] = static_cast<std::uint8_t>(sextet);
        }
        // Bits below the last whole byte must be zero, so that every byte string has one encoding.
        const std::uint8_t unusedMask = padding == 2 ? 0x0F : padding == 1 ? 0x03 : 0;
        if (sextets[3 - padding] & unusedMask) return std::nullopt;
        appendGroup(out, sextets, 4 - padding);
    }
    return out;
}

Bytes base64DecodeTolerant(std::string_view text) {
    Bytes out;
    // The text is read as ASCII; a text that is not ASCII decodes to nothing at all.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return out;

    std::array<std::uint8_t, 4> sextets{};
    std::size_t count = 0;
    for (const char c : text) {
        if (c == '=') {
            // A group cut short by "=" still gives its whole bytes; a single sextet holds none.
            if (count >= 2) appendGroup(out, sextets, count);
            return out;
        }
        const std::int8_t sextet = sextetOf(c);
        if (sextet == kNotInAlphabet) continue;
        sextets[count++] = static_cast<std::uint8_t>(sextet);
        if (count == 4) {
            appendGroup(out, sextets, 4);
            count = 0;
            sextets = {};
        }
    }
    return out;  // fewer than four characters left over without "=" are dropped
}

}  // namespace platform
