/*
 * Fixes how JSON text and values behave: what parses, how numbers are kept, and what a dump
 * writes. Several tests read text through one helper and then query the value or dump it again;
 * others build values in code to reach states that text cannot give, such as NaN. Absent is kept
 * apart from null throughout: it stands for a missing key or a read that found nothing, and
 * containers leave it out.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace platform;

namespace {

// Text that does not parse is reported here, and the absent value returned in its place lets the
// caller's remaining checks run.
Json parsed(const std::string& text) {
    auto json = Json::parse(text);
    EXPECT_TRUE(json) << text;
    return json.value_or(Json());
}

TEST(Json, KeepsAbsentNullAndPresentApart) {
    const Json answer = parsed(R"({"msg":null,"remain":0,"id":"0","data":[],"more":{}})");
    EXPECT_TRUE(answer["msg"].isNull());
    EXPECT_FALSE(answer["msg"].isPresent());
    EXPECT_TRUE(answer.contains("msg"));
    EXPECT_TRUE(answer["nothing"].isAbsent());
    EXPECT_FALSE(answer.contains("nothing"));
    EXPECT_TRUE(answer["remain"].isNumber());
    EXPECT_TRUE(answer["id"].isString());
    EXPECT_TRUE(answer["data"].isArray() && answer["data"].isPresent());
    EXPECT_TRUE(answer["more"].isObject());
    // Reads through the wrong kind, a missing key or a bad index give absent, never an error.
    EXPECT_TRUE(answer["id"]["x"][3].isAbsent());
    EXPECT_TRUE(answer["data"][0].isAbsent());
    EXPECT_TRUE(answer[0].isAbsent());
    // The null "msg" counts as a member. Text has no elements, so its size is 0 whatever its
    // length.
    EXPECT_EQ(answer.size(), 5u);
    EXPECT_EQ(answer["id"].size(), 0u);
}

TEST(Json, KeepsIntegersThatFitAndReadsOtherNumbersAsDoubles) {
    struct Case {
        const char* text;
        bool isInteger;
        double value;
    };
    // Whole numbers that fit a signed 64-bit integer stay integers. One step past either end gives
    // a double, and so does 1e2, because it is written with an exponent.
    const Case cases[] = {
        {"5", true, 5},
        {"-5", true, -5},
        {"9223372036854775807", true, 9223372036854775807.0},
        {"-9223372036854775808", true, -9223372036854775808.0},
        {"9223372036854775808", false, 9223372036854775808.0},
        {"-9223372036854775809", false, -9223372036854775808.0},
        {"18446744073709551616", false, 18446744073709551616.0},
        {"1.5", false, 1.5},
        {"1e2", false, 100},
        {"-0.0", false, -0.0},
    };
    for (const auto& c : cases) {
        const Json number = parsed(c.text);
        EXPECT_EQ(number.isInteger(), c.isInteger) << c.text;
        EXPECT_EQ(number.asDouble(), c.value) << c.text;
    }
    EXPECT_EQ(parsed("9223372036854775807").asInteger(), std::numeric_limits<std::int64_t>::max());
    // The conversion goes by value, not by kind: the double 1e2 gives 100, while 2.5 has a
    // fraction and 1e19 is too large. The lowest 64-bit integer is exact as a double, so it still
    // converts.
    EXPECT_EQ(parsed("1e2").asInteger(), 100);
    EXPECT_EQ(Json(2.5).asInteger(), std::nullopt);
    EXPECT_EQ(Json(1e19).asInteger(), std::nullopt);
    EXPECT_EQ(Json(-9223372036854775808.0).asInteger(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Json("5").asInteger(), std::nullopt);
    EXPECT_EQ(Json(1).asBool(), std::nullopt);
    // Equality compares the kind as well as the value.
    EXPECT_NE(Json(1), Json(1.0));
    EXPECT_NE(Json(), Json(nullptr));
}

TEST(Json, RefusesBrokenText) {
    // Some rows are broken in value, not in grammar: 1e400 overflows a double, and d800 or dc00
    // alone is half of a surrogate pair. The bytes ED A0 80 spell such a half directly in UTF-8.
    const char* broken[] = {
        "",
        " ",
        "{",
        "[1,]",
        "{\"a\":1,}",
        "{'a':1}",
        "nul",
        "01",
        "1 2",
        "[1]x",
        "NaN",
        "1e400",
        "\"a\nb\"",
        "\"\\x41\"",
        "{\"a\" 1}",
        "{1:2}",
        "\"\\ud800\"",
        "\"\\udc00x\"",
        "\"\\ud800\\u0041\"",
        "\"\xff\"",
        "\"\xed\xa0\x80\"",
    };
    for (const char* text : broken) EXPECT_FALSE(Json::parse(text)) << text;
}

TEST(Json, ReadsScalarsAndEscapes) {
    EXPECT_TRUE(parsed("null").isNull());
    EXPECT_EQ(parsed(" true ").asBool(), true);
    // The escapes d83d and de00 are a surrogate pair and must join into one emoji.
    EXPECT_EQ(*parsed(R"("\ud83d\ude00\u4ea4\"\\\/\n")").asString(), "😀交\"\\/\n");
    // A byte order mark before the text is skipped.
    EXPECT_EQ(*parsed("\xEF\xBB\xBF\"bom\"").asString(), "bom");
}

TEST(Json, BoundsNestingDepth) {
    const auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += "0";
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    EXPECT_TRUE(Json::parse(nested(512, "[", "]")));
    EXPECT_FALSE(Json::parse(nested(513, "[", "]")));
    EXPECT_TRUE(Json::parse(nested(512, "{\"a\":", "}")));
    EXPECT_FALSE(Json::parse(nested(513, "{\"a\":", "}")));
    // Depth this great could exhaust the stack of a parser that recursed without a limit, so it
    // has to be refused early, whether or not the brackets are closed.
    EXPECT_FALSE(Json::parse(nested(200000, "[", "]")));
    EXPECT_FALSE(Json::parse(std::string(200000, '[')));
}

TEST(Json, LastOfDuplicateKeysWinsAtTheFirstPlace) {
    EXPECT_EQ(parsed(R"({"a":1,"b":2,"a":3})").dump(), R"({"a":3,"b":2})");
    std::string many = "{";
    for (int i = 0; i < 20; ++i) many += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // The repeated k5 has to replace the value in the sixth place, leaving 20 members instead of
    // 21.
    many += "\"k5\":\"last\"}";
    const Json object = parsed(many);
    EXPECT_EQ(object.size(), 20u);
    EXPECT_EQ(*object["k5"].asString(), "last");
    EXPECT_EQ(object.members()[5].first, "k5");
}

TEST(Json, DumpsCompactlyInMemberOrder) {
    struct Case {
        Json value;
        const char* expected;
    };
    // The double 3.0 keeps its ".0" so that it parses back as a double. NaN has no JSON form and
    // becomes null. The long integer is one beyond 2 to the 53rd in size, so a detour through
    // double would change it.
    const Case cases[] = {
        {Json::object({{"z", Json::array({1, 2.5, "x", nullptr, true})}, {"a", Json::object()}}),
         R"({"z":[1,2.5,"x",null,true],"a":{}})"},
        {Json("交通😀"), "\"交通😀\""},
        {Json("a\n\"\\\x01"), R"("a\n\"\\\u0001")"},
        {Json(3.0), "3.0"},
        {Json(0.1), "0.1"},
        {Json(-1e300), "-1e+300"},
        {Json(std::numeric_limits<double>::quiet_NaN()), "null"},
        {Json(std::int64_t{-9007199254740993}), "-9007199254740993"},
        {Json("\xff"), "\"\xEF\xBF\xBD\""},  // bad UTF-8 from the app still makes valid JSON
        {Json(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.dump(), c.expected);
}

TEST(Json, ParseDumpParseKeepsTheValue) {
    // The second document holds the smallest and largest positive doubles, which come back equal
    // only if the dump writes enough digits.
    const char* documents[] = {
        R"({"status":"OK","data":[{"id":"1","lat":39.9042,"lng":116.4074,"n":null,"tags":[]}],"remain":3})",
        R"([0.1,1e-7,123456789.125,-0.0,5e-324,1.7976931348623157e308,9007199254740993])",
        R"({"":"","\u0000":"\u001f","中":{"😀":[[[]]]}})",
    };
    for (const char* text : documents) {
        const Json first = parsed(text);
        // Values are compared instead of text, since a dump may space or spell the same document
        // differently.
        EXPECT_EQ(parsed(first.dump()), first) << text;
        EXPECT_EQ(parsed(first.dumpPretty()), first) << text;
    }
}

TEST(Json, PrettyDumpPutsEachElementOnAnIndentedLine) {
    const Json list = Json::array({Json::object({{"poiid", "7"}, {"seq", "1"}}), Json::array()});
    // Each level indents by two spaces, the colon has a space on both sides, and an empty
    // container stays on one line.
    EXPECT_EQ(list.dumpPretty(), "[\n  {\n    \"poiid\" : \"7\",\n    \"seq\" : \"1\"\n  },\n  []\n]");
    EXPECT_EQ(Json::object().dumpPretty(), "{}");
}

TEST(Json, BuildsContainersWithoutAbsentMembers) {
    // A default value is absent; the first set turns it into an object.
    Json object;
    object.set("b", 1);
    object.set("a", "x");
    object.set("b", 2);  // replaces in place
    EXPECT_EQ(object.dump(), R"({"b":2,"a":"x"})");
    // Setting a member to absent removes it.
    object.set("b", Json());
    EXPECT_EQ(object.dump(), R"({"a":"x"})");
    object.push(1);  // not an array: left alone
    EXPECT_EQ(object.dump(), R"({"a":"x"})");

    Json list;
    // Pushing absent adds nothing, whereas null is a real element, so the list ends with one
    // entry.
    list.push(Json());
    list.push(Json::null());
    EXPECT_EQ(list.dump(), "[null]");
    EXPECT_EQ(Json::object({{"kept", 1}, {"gone", Json()}}).dump(), R"({"kept":1})");
    EXPECT_EQ(Json::array({Json(), 1}).size(), 1u);
}

}  // namespace
