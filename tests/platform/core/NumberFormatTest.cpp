/*
 * Checks how numbers are turned into text and read back, mostly with tables of inputs and exact
 * expected results. The parsers for leading numbers take what they can from the front of a text
 * and otherwise give 0, while parseWholeDouble accepts a whole text or nothing. The last fixture
 * switches the process to a comma locale, when one can be made, to show that formatting, parsing
 * and JSON keep the decimal point.
 */
#include "platform/core/Json.h"
#include "platform/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

using namespace platform;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumberFormat, FormatsIntegersAsPercentD) {
    EXPECT_EQ(formatInteger(0), "0");
    EXPECT_EQ(formatInteger(-42), "-42");
    EXPECT_EQ(formatInteger(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(NumberFormat, FormatsFixedLikePrintfInTheCLocale) {
    const double values[] = {0,     121.5, -0.0000004, 116.397128, 39.9999996, 0.0000005, 1e20,
                             -1e-9, 0.1,   2.5e-7,     1.0 / 3,    31.2345675, kInfinity, -kInfinity};
    for (double value : values) {
        // Holds any finite double: the largest has 309 digits before the point, and the sign,
        // point, six decimals and final NUL bring it to 318.
        char expected[400];
        std::snprintf(expected, sizeof expected, "%f", value);
        EXPECT_EQ(formatFixed6(value), expected) << value;
    }
    // The digits round to zero but the sign stays, as with printf.
    EXPECT_EQ(formatFixed6(-0.0000004), "-0.000000");
    EXPECT_EQ(formatFixed(1.0 / 3, 2), "0.33");
    // 2.5 is exactly halfway, and the tie goes to the even digit.
    EXPECT_EQ(formatFixed(2.5, 0), "2");
}

TEST(NumberFormat, ReadsTheLeadingDecimalNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"12.5km", 12.5},
        {"  3", 3},
        {"abc", 0},
        {"", 0},
        {"-1.5e2x", -150},
        {".5", 0.5},
        {"+.5", 0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"1e", 1},
        {"1e+", 1},
        {"2E-1", 0.2},
        {"0x10", 0},
        {"--1", 0},
        {"inf", 0},
        {"nan", 0},
        {"1,5", 1},
        {"\n\t 7 ", 7},
        {"\u00A0\u30008", 8},
        {"1e400", kInfinity},
        {"-1e400", -kInfinity},
        {"1e-400", 0},
        {"0.000e999999999999", 0},
        {"1e99999999999999999999", kInfinity},
        {"0.0001e-99999999999999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parseLeadingDouble(c.text), c.expected) << c.text;

    EXPECT_EQ(parseLeadingFloat("12.5km"), 12.5f);
    EXPECT_EQ(parseLeadingFloat("3.5e38"), std::numeric_limits<float>::infinity());  // beyond float
    EXPECT_EQ(parseLeadingFloat("1e-50"), 0.f);
    // EXPECT_EQ cannot show this, since -0.0 == 0.0.
    EXPECT_TRUE(std::signbit(parseLeadingDouble("-0")));
}

TEST(NumberFormat, ReadsTheLeadingWholeNumberClampingToTheType) {
    struct Case {
        const char* text;
        int expected;
    };
    // A sign must stand directly before the digits, and values outside int stop at its nearest
    // limit instead of wrapping.
    const Case cases[] = {
        {"42abc", 42},
        {"  -7", -7},
        {"+8", 8},
        {"3.9", 3},
        {"1e3", 1},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(parseLeadingInt(c.text), c.expected) << c.text;
    // One past each end of the 64-bit range clamps; the largest value itself is read exactly.
    EXPECT_EQ(parseLeadingInteger("9223372036854775808"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parseLeadingInteger("-9223372036854775809"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(parseLeadingInteger("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
}

TEST(NumberFormat, ReadsATextThatIsOneFiniteNumberAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Space around the number is allowed, but not inside it. Overflow gives nullopt here, where
    // parseLeadingDouble returns infinity.
    const Case cases[] = {
        {"118.49", 118.49},      {"  -31.2\n", -31.2},     {"1e2", 100.0},        {"", std::nullopt},
        {"  ", std::nullopt},    {"12.5km", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e999", std::nullopt}, {"12 5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseWholeDouble(c.text), c.expected) << c.text;
}

// Runs with LC_NUMERIC set to a locale whose decimal point is a comma, made for the test with
// localedef when the system has one (the build machines carry no such locale).
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("comma-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // The stream is a temporary, closed at the end of this statement, so the source is
        // complete before localedef reads it.
        std::ofstream(folder_ / "comma.src") << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                                                "grouping 3;3\nEND LC_NUMERIC\n";
        const std::string command = "localedef -c -i '" + (folder_ / "comma.src").string() + "' -f UTF-8 '" +
                                    (folder_ / "xx_XX.UTF-8").string() + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());  // warns of missing categories
        ::setenv("LOCPATH", folder_.c_str(), 1);
        // LOCPATH must be set before this call. If the locale cannot be loaded, setlocale changes
        // nothing and the test runs in the current one.
        std::setlocale(LC_NUMERIC, "xx_XX.UTF-8");
    }
    void TearDown() override {
        // The locale belongs to the whole process, so it is put back for later tests that compare
        // with printf output.
        std::setlocale(LC_NUMERIC, "C");
        ::unsetenv("LOCPATH");
        std::filesystem::remove_all(folder_);
    }

    // Asks printf itself, which shows whether the locale took effect whatever localedef returned.
    static bool commaIsActive() {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        return std::string(text) == "1,5";
    }

private:
    std::filesystem::path folder_;
};

TEST_F(CommaLocale, NumbersKeepTheDecimalPoint) {
    if (!commaIsActive()) std::printf("note: no comma locale could be made; checking in the C locale\n");
    EXPECT_EQ(formatFixed6(116.5), "116.500000");
    EXPECT_EQ(parseLeadingDouble("1.5"), 1.5);
    // The comma ends the number even where the locale uses it as the decimal point.
    EXPECT_EQ(parseLeadingFloat("1,5"), 1.f);
    const auto parsed = Json::parse("[1.5,2e-1]");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*(*parsed)[0].asDouble(), 1.5);
    EXPECT_EQ(parsed->dump(), "[1.5,0.2]");
}

}  // namespace
