/*
 * Tests the free helper functions for strings, base64 data, images and image views. Most cases sit
 * in tables of input and expected result, with the input printed on failure so that the broken row
 * can be found. Optional results and null pointers are part of what is tested: they mark input
 * that has no answer.
 */
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/DataCategory.h"
#include "ui/ImageCategory.h"
#include "ui/ImageViewCategory.h"
#include "ui/StringCategory.h"

#include "platform/core/Base64.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(StringCategory, TrimsEscapesAndHashes) {
    EXPECT_EQ(trimValue(" \t0731-88888888\r\n"), "0731-88888888");
    // Each Chinese character becomes its three UTF-8 bytes and the space %20, while the characters
    // that structure the address, such as :, /, ? and =, stay as they are.
    EXPECT_EQ(urlValue("http://host/路况 图.jpg?a=1"), "http://host/%E8%B7%AF%E5%86%B5%20%E5%9B%BE.jpg?a=1");
    EXPECT_FALSE(urlValue("").has_value());
    EXPECT_EQ(MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_NE(MD5Hash("交警"), MD5Hash("交"));  // all the UTF-8 bytes, not a prefix
}

TEST(StringCategory, FindsAndPicksCharactersCountingUtf16UnitsAndNeverHalfACharacter) {
    struct Find {
        const char* text;
        const char* sought;
        long location;
    };
    // An emoji takes two UTF-16 units, so 路 after it is at 2, not 1. The first of several matches
    // counts, and an empty sought text is never found, not even in an empty text.
    const Find finds[] = {{"路况监控", "监控", 2}, {"abcabc", "c", 2}, {"abc", "x", -1},
                          {"abc", "", -1},         {"", "", -1},       {"😀路况", "路", 2}};
    for (const auto& f : finds)
        EXPECT_EQ(indexOf(f.text, f.sought), f.location) << f.text << " / " << f.sought;

    struct Ends {
        const char* text;
        std::optional<std::string> first, last;
    };
    const Ends ends[] = {
        {"", std::nullopt, std::nullopt}, {"交警", "交", "警"}, {"a😀", "a", "😀"}, {"😀", "😀", "😀"}};
    for (const auto& e : ends) {
        EXPECT_EQ(getFirstChar(e.text), e.first) << e.text;
        EXPECT_EQ(getLastChar(e.text), e.last) << e.text;
    }

    struct At {
        const char* text;
        long index;
        std::optional<std::string> character;
    };
    // The units of "a😀b" are a at 0, the emoji at 1 and 2, and b at 3. Either half of the emoji
    // yields the whole character, and 4 is already past the end.
    const At ats[] = {{"abc", 1, "b"},       {"abc", 3, std::nullopt}, {"abc", -1, std::nullopt},
                      {"", 0, std::nullopt}, {"a😀b", 1, "😀"},          {"a😀b", 2, "😀"},
                      {"a😀b", 3, "b"},       {"a😀b", 4, std::nullopt}};
    for (const auto& a : ats)
        EXPECT_EQ(getSubStringAtIndex(a.text, a.index), a.character) << a.text << " @" << a.index;
}

TEST(StringCategory, NamesPackageImages) {
    ASSERT_NE(imageValue("NaviBar3"), nullptr);
    EXPECT_EQ(imageValue("NaviBar3"), platform::imageNamed("NaviBar3"));
    EXPECT_EQ(imageValue("no-such-picture"), nullptr);
    EXPECT_EQ(imageValue(""), nullptr);

    platform::ImageView view;
    setImageByNameDirect(view, "NaviBar3");
    EXPECT_EQ(view.image(), platform::imageNamed("NaviBar3"));
    // The view holds NaviBar3 here, so this shows that an unknown name empties it.
    setImageByNameDirect(view, "no-such-picture");
    EXPECT_EQ(view.image(), nullptr);
}

TEST(DataCategory, DecodesServerBase64Tolerantly) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::string> bytes;
    };
    // Spaces and line breaks are skipped. "TWE" lacks its padding, so the incomplete group is
    // dropped and the bytes are empty; no value at all is kept for absent text.
    const Case cases[] = {
        {"TWE", ""}, {"TWE=", "Ma"}, {"TW E=\n", "Ma"}, {std::nullopt, std::nullopt}, {"", ""}};
    for (const auto& c : cases) {
        const auto data = dataWithBase64EncodedString(c.text);
        ASSERT_EQ(data.has_value(), c.bytes.has_value()) << c.text.value_or("absent");
        if (data) {
            EXPECT_EQ(platform::textOf(*data), *c.bytes) << *c.text;
        }
    }
    // A full line gets its break even at the end of the text: "abc" fills exactly 4 characters.
    EXPECT_EQ(base64EncodingWithLineLength(platform::bytesOf("abc"), 4), "YWJj\n");
    // Lines end after whole groups of four characters, so a length of 6 breaks after 8.
    EXPECT_EQ(base64EncodingWithLineLength(platform::bytesOf("abcabcabc"), 6), "YWJjYWJj\nYWJj");
}

TEST(ImageCategory, UploadFormIsALowQualityJpegInOneLineOfBase64) {
    auto image = platform::Image::blank(64, 48);
    image->editPixels([](auto& pixels) { std::ranges::fill(pixels, 0xff3366cc); });
    const auto text = base64Value(*image);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->find('\n'), std::string::npos);
    const auto jpeg = platform::base64Decode(*text);
    ASSERT_TRUE(jpeg.has_value());
    const auto decoded = platform::Image::decode(*jpeg);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 64);
    // The same pixels at quality 0.9 take more bytes, which is how the low quality shows.
    EXPECT_LT(jpeg->size(), image->jpegData(0.9)->size());
}

TEST(ImageCategory, LimitShrinksTheLongerSideKeepingTheAspect) {
    struct Case {
        int w, h, length, outW, outH;
    };
    // The longer side becomes the length: 300x600 at 100 scales by 1/6 to 50x100. A picture
    // already within the length, such as 80x60, is not enlarged.
    const Case cases[] = {{300, 600, 100, 50, 100},
                          {600, 600, 100, 100, 100},
                          {80, 60, 100, 80, 60},
                          {600, 300, 100, 100, 50},
                          {1000, 1, 100, 100, 1}};  // a hair-thin strip stays one pixel high
    for (const auto& c : cases) {
        const auto image = platform::Image::blank(c.w, c.h);
        const auto limited = limitImgWithLen(*image, c.length);
        ASSERT_NE(limited, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(limited->width(), c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(limited->height(), c.outH) << c.w << "x" << c.h;
        // Even a picture that needs no shrinking comes back as a new object.
        EXPECT_NE(limited.get(), image.get());
    }
    EXPECT_EQ(limitImgWithLen(*platform::Image::blank(80, 60), 0), nullptr);
}
