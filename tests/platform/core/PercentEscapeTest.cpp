/*
 * Checks three escapers and three decoders of URL text against tables of input and expected
 * output. The escapers differ in what they leave alone: form components keep * ' and , but escape
 * . and ~, URL components do the reverse, and whole URLs also keep delimiters such as : / ? and &.
 * Chinese text goes out as its escaped UTF-8 bytes. The last test feeds escaped text back through
 * the two text decoders.
 */
#include "platform/core/PercentEscape.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

struct EscapeCase {
    const char* text;
    const char* expected;
};

TEST(PercentEscape, FormComponentsEscapeDelimitersButNotCommas) {
    const EscapeCase cases[] = {
        {"a b", "a%20b"},
        {"&=/. ", "%26%3D%2F%2E%20"},
        {"Az09-_*',", "Az09-_*',"},
        {":/.?&=;+!@$()~", "%3A%2F%2E%3F%26%3D%3B%2B%21%40%24%28%29%7E"},
        {"100%#[]", "100%25%23%5B%5D"},
        {"中", "%E4%B8%AD"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeFormComponent(c.text), c.expected) << c.text;
}

TEST(PercentEscape, UrlComponentsKeepOnlyUnreservedCharacters) {
    const EscapeCase cases[] = {
        {"a b&c=d/e?f", "a%20b%26c%3Dd%2Fe%3Ff"},
        {"Az09-._~", "Az09-._~"},
        {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {"路况", "%E8%B7%AF%E5%86%B5"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeUrlComponent(c.text), c.expected) << c.text;
}

TEST(PercentEscape, WholeUrlsKeepTheirStructureAndExistingEscapes) {
    // A percent sign stays as it is when two hex digits follow, as in %2F. Otherwise it is plain
    // text and becomes %25, so "%zz%4" gives "%25zz%254".
    const EscapeCase cases[] = {
        {"http://host:80/a b/中.jpg?x=1&y=[2]#top", "http://host:80/a%20b/%E4%B8%AD.jpg?x=1&y=[2]#top"},
        {"http://h/a%20b%2F", "http://h/a%20b%2F"},
        {"http://h/100%", "http://h/100%25"},
        {"http://h/%zz%4", "http://h/%25zz%254"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeUrl(c.text), c.expected) << c.text;
}

TEST(PercentEscape, DecodesAndReportsBadEscapes) {
    struct Case {
        const char* text;
        std::optional<std::string> percent, form;
    };
    const Case cases[] = {
        {"a%20b+c", "a b+c", "a b c"},
        {"%E4%b8%ad", "中", "中"},
        {"", "", ""},
        {"%2B", "+", "+"},
        {"%zz", std::nullopt, std::nullopt},
        {"%4", std::nullopt, std::nullopt},
        {"abc%", std::nullopt, std::nullopt},
        {"%FF", std::nullopt, std::nullopt},  // not UTF-8
        {"%E4%B8", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentDecode(c.text), c.percent) << c.text;
        // Bytes are compared just where the text decoder gives a value: "%FF" is a well-formed
        // escape that decodes to a byte but not to text, so there the two decoders differ by
        // design.
        if (c.percent) {
            EXPECT_EQ(percentDecodeBytes(c.text), c.percent) << c.text;
        }
        EXPECT_EQ(decodeFormComponent(c.text), c.form) << c.text;
    }
    EXPECT_EQ(percentDecodeBytes("%FF%E4%B8"), std::string("\xFF\xE4\xB8"));  // bytes need not be UTF-8
    EXPECT_EQ(percentDecodeBytes("%zz"), std::nullopt);
}

TEST(PercentEscape, EveryEscaperDecodesBackToTheText) {
    std::string allAscii;
    for (int c = 1; c < 128; ++c)
        if (c != '%') allAscii += static_cast<char>(c);  // a kept escape in a whole URL decodes by design
    const std::vector<std::string> texts = {allAscii, "交通 路况😀", "a+b=c&d", ""};
    for (const auto& text : texts) {
        EXPECT_EQ(percentDecode(escapeFormComponent(text)), text);
        // The form decoder reads + as a space, so this holds because the form escaper writes a
        // plus as %2B.
        EXPECT_EQ(decodeFormComponent(escapeFormComponent(text)), text);
        EXPECT_EQ(percentDecode(escapeUrlComponent(text)), text);
        EXPECT_EQ(percentDecode(escapeUrl(text)), text);
    }
}

}  // namespace
