#include "platform/ui/Image.h"
#include "ui/DataCategory.h"
#include "ui/ImageCategory.h"
#include "ui/StringCategory.h"

#include "platform/core/Base64.h"

#include <gtest/gtest.h>

TEST(StringCategory, TrimsEscapesAndHashes) {
    EXPECT_EQ(trimValue(" \t0731-88888888\r\n"), "0731-88888888");
    EXPECT_EQ(urlValue("http://host/路况 图.jpg?a=1"), "http://host/%E8%B7%AF%E5%86%B5%20%E5%9B%BE.jpg?a=1");
    EXPECT_FALSE(urlValue("").has_value());
    EXPECT_EQ(MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_NE(MD5Hash("交警"), MD5Hash("交"));  // all the UTF-8 bytes, not a prefix
}

TEST(DataCategory, DecodesServerBase64Tolerantly) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"TWE", ""}, {"TWE=", "Ma"}, {"TW E=\n", "Ma"}, {std::nullopt, std::nullopt}, {"", ""}};
    for (const auto& c : cases) {
        const auto data = dataWithBase64EncodedString(c.text);
        ASSERT_EQ(data.has_value(), c.bytes.has_value()) << c.text.value_or("absent");
        if (data) {
            EXPECT_EQ(platform::textOf(*data), *c.bytes) << *c.text;
        }
    }
    EXPECT_EQ(base64EncodingWithLineLength(platform::bytesOf("abc"), 4), "YWJj\n");
    EXPECT_EQ(base64EncodingWithLineLength(platform::bytesOf("abcabcabc"), 6), "YWJjYWJj\nYWJj");
}

TEST(ImageCategory, UploadFormIsALowQualityJpegInOneLineOfBase64) {
    auto image = platform::Image::blank(64, 48);
    for (auto& pixel : image->mutablePixels()) pixel = 0xff3366cc;
    const auto text = base64Value(*image);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->find('\n'), std::string::npos);
    const auto jpeg = platform::base64Decode(*text);
    ASSERT_TRUE(jpeg.has_value());
    const auto decoded = platform::Image::decode(*jpeg);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 64);
    EXPECT_LT(jpeg->size(), image->jpegData(0.9)->size());
}
