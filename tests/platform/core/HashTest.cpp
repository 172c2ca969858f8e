/*
 * Checks SHA-1 and MD5 hex digests against fixed values, for text and for byte buffers alike.
 */
#include "platform/core/Bytes.h"
#include "platform/core/Hash.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Hash, GivesKnownDigestsAsLowerCaseHex) {
    struct Case {
        const char* text;
        const char* sha1;
        const char* md5;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
        {"中文", "7be2d2d20c106eee0836c9bc2b939890a78e8fb3", "a7bac2239fcdcb3a067903d8077c4a07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sha1Hex(c.text), c.sha1) << c.text;
        EXPECT_EQ(md5Hex(c.text), c.md5) << c.text;
        EXPECT_EQ(sha1Hex(bytesOf(c.text)), c.sha1) << c.text;
        EXPECT_EQ(md5Hex(bytesOf(c.text)), c.md5) << c.text;
    }
}

TEST(Hash, HashesEveryByteIncludingZeros) {
    const Bytes withZero{'a', 0, 'b'};
    // A hash that stopped at the first zero byte would see just "a" here and give equal digests.
    EXPECT_NE(sha1Hex(withZero), sha1Hex("a"));
    // The length of 3 is needed, since a view made from the bare literal would end at the zero.
    EXPECT_EQ(sha1Hex(withZero), sha1Hex(std::string_view("a\0b", 3)));
}

}  // namespace
