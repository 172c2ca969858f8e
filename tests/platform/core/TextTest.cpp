/*
 * Checks text helpers that take UTF-8 but count positions in UTF-16 units, so that 😀 is four bytes
 * yet two units. Counting, slicing, replacing, converting and trimming are run over tables that
 * mix plain text, surrogate pairs and malformed bytes. Malformed input is never an error in these
 * conversions: it becomes U+FFFD.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>

using namespace platform;

namespace {

// Added to a start of 3, this length would wrap around to 2, before the start. The cases that use
// it need clamping that does not overflow.
constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();

TEST(Text, CountsUtf16UnitsAndOneUnitPerBadSequence) {
    struct Case {
        const char* text;
        std::size_t units;
    };
    // A cut-off sequence counts once as a whole, but bytes that cannot begin a valid sequence
    // together count singly: after ED the byte A0 is not allowed, so ED A0 80 gives three.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"交通路况", 4},
        {"a😀b", 4},               // a surrogate pair counts two
        {"\xff", 1},              // stray byte
        {"\xe4\xb8", 1},          // cut-off three-byte sequence
        {"\xed\xa0\x80", 3},      // an encoded surrogate is three bad bytes
        {"\xf0\x9f\x98", 1},      // cut-off emoji
        {"\xc0\xaf", 2},          // overlong "/"
        {"\xf4\x90\x80\x80", 4},  // beyond U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(Text, SlicesByUnitsClampingAndNeverSplittingAPair) {
    struct Case {
        const char* text;
        std::size_t location, length;
        const char* expected;
    };
    // In "a😀b" the units are a at 0, the pair at 1 and 2, and b at 3.
    const Case cases[] = {
        {"交通路况", 2, 2, "路况"},
        {"a😀b", 0, 1, "a"},
        {"a😀b", 1, 2, "😀"},
        {"a😀b", 2, 1, "😀"},  // a start inside the pair moves back to the pair
        {"a😀b", 1, 1, ""},   // so does an end
        {"a😀b", 3, 1, "b"},
        {"a😀b", 0, 100, "a😀b"},
        {"a😀b", 100, 1, ""},
        {"a😀b", 3, kHuge, "b"},
        {"a\xff"
         "b",
         0, 3,
         "a\uFFFD"
         "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf16Slice(c.text, c.location, c.length), c.expected) << c.text << " " << c.location;
}

TEST(Text, ReplacesARangeOfUnits) {
    struct Case {
        const char* text;
        std::size_t location, length;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"a😀b", 1, 2, "X", "aXb"}, {"a😀b", 2, 0, "X", "aX😀b"},  // an insertion inside the pair goes before it
        {"abc", 1, 1, "", "ac"},   {"abc", 10, 5, "!", "abc!"}, {"abc", 0, kHuge, "路", "路"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf16ReplaceRange(c.text, c.location, c.length, c.replacement), c.expected) << c.text;
}

TEST(Text, ConvertsToAndFromUtf16) {
    EXPECT_EQ(toUtf16("交通😀"), u"交通😀");
    EXPECT_EQ(fromUtf16(u"交通😀"), "交通😀");
    // Both surrogates lack their partner, so each becomes U+FFFD.
    EXPECT_EQ(fromUtf16(std::u16string{u'x', char16_t(0xD800), u'y', char16_t(0xDC00)}), "x\uFFFDy\uFFFD");
    EXPECT_EQ(toUtf16("\xff"), u"\uFFFD");
}

TEST(Text, TrimsUnicodeWhiteSpaceAndLineBreaksAtBothEnds) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"  abc \n", "abc"},
        {"\t\v\f\r\n", ""},
        {"", ""},
        {"\u3000交通 路况\u00A0", "交通 路况"},
        {"\u2028\u0085x\u2029\u202F\u205F\u1680\u2000\u200A", "x"},
        {"\u200Bx", "\u200Bx"},  // a zero-width space is not white space
        {"\xff abc ", "\uFFFD abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(trimWhitespaceAndNewlines(c.text), c.expected) << c.text;
    // The length is in bytes: three for U+3000 and one for the space.
    EXPECT_EQ(leadingWhitespaceLength("\u3000 x "), 4u);
}

TEST(Text, TellsValidUtf8) {
    for (const char* valid : {"", "abc", "交通😀", "\uFFFD", "\U0010FFFF"})
        EXPECT_TRUE(isValidUtf8(valid)) << valid;
    for (const char* invalid : {"\xff", "a\xe4\xb8", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80", "\x80"})
        EXPECT_FALSE(isValidUtf8(invalid)) << invalid;
}

}  // namespace
