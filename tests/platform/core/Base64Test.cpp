/*
 * Pins down the Base64 encoder and its two decoders. The strict decoder must undo the encoder's
 * unbroken output and refuses malformed text, while the tolerant one hands back the bytes it could
 * read, possibly none, without reporting a failure.
 */
#include "platform/core/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace platform;

namespace {

TEST(Base64, EncodesWithPaddingAndOptionalLineBreaks) {
    struct Case {
        const char* bytes;
        std::size_t lineLength;
        const char* expected;
    };
    // A break follows once a line holds at least lineLength characters, even at the end of the
    // text. With 6, the second group brings the line to 8 characters before it breaks.
    const Case cases[] = {
        {"", 0, ""},
        {"f", 0, "Zg=="},
        {"fo", 0, "Zm8="},
        {"foo", 0, "Zm9v"},
        {"foobar", 0, "Zm9vYmFy"},
        {"abc", 4, "YWJj\n"},
        {"abcdefghi", 6, "YWJjZGVm\nZ2hp"},  // lines grow in whole groups of four
        {"abcdefghijkl", 8, "YWJjZGVm\nZ2hpamts\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base64Encode(bytesOf(c.bytes), c.lineLength), c.expected) << c.bytes;
    EXPECT_EQ(base64Encode(Bytes{0xFF, 0xFE, 0xFD}), "//79");
}

TEST(Base64, StrictDecodingRoundTripsEveryLength) {
    Bytes bytes;
    for (int length = 0; length < 70; ++length) {
        const auto decoded = base64Decode(base64Encode(bytes));
        ASSERT_TRUE(decoded) << length;
        EXPECT_EQ(*decoded, bytes);
        // The push comes after the check, so each round tests exactly `length` bytes.
        bytes.push_back(static_cast<std::uint8_t>(length * 37 + 11));
    }
}

TEST(Base64, StrictDecodingRefusesAnythingButCanonicalText) {
    // "Zh==" has the right shape but stray bits: h is 33, binary 100001, and only its top two bits
    // belong to the byte.
    const char* refused[] = {"Zg=",    "Zg=a",  "Z===",     "====",     "Zh==", "Zm9vYmF=",
                             "Zm9v\n", "Zm 9v", "Zm8=Zm8=", "Zm9v====", "Zm-v", "Zm9v\xc3\xa9"};
    for (const char* text : refused) EXPECT_FALSE(base64Decode(text)) << text;
}

TEST(Base64, TolerantDecodingSkipsNoiseAndStopsAtTheFirstPad) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TW E=\n", "Ma"},
        {"TWE", ""},  // a group left open without "=" is dropped
        {"TWFuTW", "Man"},
        {"TWFu\r\nTWFu", "ManMan"},
        {"T=", ""},  // one sextet holds no whole byte
        {"TWE=TWFu", "Ma"},
        {"=TWFu", ""},
        {"!!!", ""},
        {"", ""},
        {"TW\xc3\xa9"
         "Fu",
         ""},  // text that is not ASCII decodes to nothing
    };
    for (const auto& c : cases) EXPECT_EQ(textOf(base64DecodeTolerant(c.text)), c.expected) << c.text;
}

}  // namespace
