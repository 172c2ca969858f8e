/*
 * Converts between UTF-8 and UTF-16 and measures, cuts, edits and trims text, repairing malformed
 * input on the way. UTF-8 input is read by decodeAt, which turns the bytes at one position into a
 * code point and a byte count, and UTF-8 output is written by appendUtf8. Slicing and replacing
 * convert the whole text to UTF-16, adjust the range there and convert back, so their cost grows
 * with the text and not with the range. Nothing is kept between calls.
 */
#include "platform/core/Text.h"

#include <algorithm>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t codePoint;
    std::size_t size;  // bytes consumed: the sequence, or the maximal bad prefix it starts
    // Tells a bad sequence from a well-formed U+FFFD in the text, since both give the same code
    // point.
    bool isValid;
};

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// Decodes the sequence at `pos`; a bad sequence gives U+FFFD and consumes its maximal well-formed
// prefix (at least one byte), the way the phone and browsers count replacement characters.
Decoded decodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1, true};

    std::size_t continuations = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    char32_t value = 0;
    if (inRange(lead, 0xC2, 0xDF)) {
        continuations = 1;
        value = lead & 0x1F;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        continuations = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (inRange(lead, 0xF0, 0xF4)) {
        continuations = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        // Covers stray continuation bytes (80 to BF), C0 and C1, which could only start overlong
        // forms, and F5 to FF, which would pass U+10FFFF.
        return {kReplacement, 1, false};
    }

    for (std::size_t i = 1; i <= continuations; ++i) {
        if (pos + i >= text.size()) return {kReplacement, i, false};
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        // The offending byte is not consumed, since it may start the next character: E2 82 41
        // gives one U+FFFD of size 2, then 'A'. ED A0 80 fails at its second byte, so it gives
        // three U+FFFD of size 1.
        if (!inRange(byte, i == 1 ? low : 0x80, i == 1 ? high : 0xBF)) return {kReplacement, i, false};
        value = (value << 6) | (byte & 0x3F);
    }
    return {value, continuations + 1, true};
}

// Expects a scalar value, neither a surrogate nor above U+10FFFF, and does not check it; decodeAt
// yields nothing else and fromUtf16 replaces lone surrogates before calling.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Calls visit(code point, byte offset, byte size) in text order. Offset and size refer to the
// original bytes, so a caller can cut the input by them even where it is malformed.
template <typename Visit>
void forEachCodePoint(std::string_view text, Visit visit) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded decoded = decodeAt(text, pos);
        visit(decoded.codePoint, pos, decoded.size);
        pos += decoded.size;
    }
}

std::string sanitized(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachCodePoint(text, [&](char32_t c, std::size_t, std::size_t) { appendUtf8(out, c); });
    return out;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Moves an index that splits a surrogate pair back to the start of the pair.
std::size_t snapToCharacterStart(const std::u16string& units, std::size_t index) {
    // The size check comes before units[index], as an index at the end of the text is already a
    // boundary.
    const bool splitsPair = index > 0 && index < units.size() && isLowSurrogate(units[index]) &&
                            isHighSurrogate(units[index - 1]);
    return splitsPair ? index - 1 : index;
}

struct UnitRange {
    std::size_t start;
    std::size_t end;
};

UnitRange clampedRange(const std::u16string& units, std::size_t location, std::size_t length) {
    const std::size_t start = std::min(location, units.size());
    // Limiting the length to what is left, instead of adding location and length first, keeps a
    // huge length from wrapping around.
    const std::size_t end = start + std::min(length, units.size() - start);
    // Both ends snap backwards, so start never passes end. With 'a' followed by a pair (3 units),
    // location 2 and length 1 widen to the whole pair, while location 1 and length 1 shrink to
    // nothing.
    return {snapToCharacterStart(units, start), snapToCharacterStart(units, end)};
}

}  // namespace

std::size_t utf16Length(std::string_view text) {
    std::size_t length = 0;
    forEachCodePoint(text, [&](char32_t c, std::size_t, std::size_t) { length += c >= 0x10000 ? 2 : 1; });
    return length;
}

std::string utf16Slice(std::string_view text, std::size_t location, std::size_t length) {
    const std::u16string units = toUtf16(text);
    const UnitRange range = clampedRange(units, location, length);
    return fromUtf16(std::u16string_view(units).substr(range.start, range.end - range.start));
}

std::string utf16ReplaceRange(std::string_view text, std::size_t location, std::size_t length,
                              std::string_view replacement) {
    std::u16string units = toUtf16(text);
    const UnitRange range = clampedRange(units, location, length);
    // Both ends lie on character boundaries and the replacement is converted on its own, so the
    // edit leaves no half of a pair behind.
    units.replace(range.start, range.end - range.start, toUtf16(replacement));
    return fromUtf16(units);
}

std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    // The byte count is enough room: no sequence gives more units than it has bytes.
    units.reserve(text.size());
    forEachCodePoint(text, [&](char32_t c, std::size_t, std::size_t) {
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            // Splits the 20 bits above 0x10000 into two halves of ten. U+1F600 leaves 0xF600,
            // which gives D83D and DE00.
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    });
    return units;
}

std::string fromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // The low half was consumed with the high one; without this step it would be written
            // again as U+FFFD.
            ++i;
        } else {
            appendUtf8(out, isHighSurrogate(unit) || isLowSurrogate(unit) ? kReplacement : unit);
        }
    }
    return out;
}

std::string trimWhitespaceAndNewlines(std::string_view text) {
    // Starting values that no character has touched leave start >= end, so empty or all-blank text
    // returns an empty string.
    std::size_t start = text.size(), end = 0;
    forEachCodePoint(text, [&](char32_t c, std::size_t pos, std::size_t size) {
        if (isWhitespaceOrNewline(c)) return;
        start = std::min(start, pos);
        // Set again by each character that is not white space, so the last one decides the end and
        // inner white space stays.
        end = pos + size;
    });
    return start < end ? sanitized(text.substr(start, end - start)) : std::string();
}

bool isWhitespaceOrNewline(char32_t c) {
    switch (c) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

std::size_t leadingWhitespaceLength(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Decoded decoded = decodeAt(text, pos);
        // A malformed sequence decodes to U+FFFD, which is not white space, so it ends the run.
        if (!isWhitespaceOrNewline(decoded.codePoint)) break;
        pos += decoded.size;
    }
    return pos;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded decoded = decodeAt(text, pos);
        if (!decoded.isValid) return false;
        pos += decoded.size;
    }
    return true;
}

}  // namespace platform
