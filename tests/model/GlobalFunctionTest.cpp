/*
 * Pins down the edge cases of the GlobalFunction helpers, mostly as tables of inputs and expected
 * results run through a loop. They cover reading JSON values that may be missing, comparing
 * versions, URL escapes, layout shifts, image scaling, background work and file sizes. The tests
 * that wait for the main loop or touch files use the app fixture; the others are plain calls.
 * Screen bounds are shared state, so the screen test sets them itself for each row.
 */
#include "model/GlobalFunction.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/Screen.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/QuietNetwork.h"

#include <limits>

using platform::Json;

namespace {

TEST(NullSafeReading, PresentValuesComeBackAndTheRestBecomeEmpty) {
    struct Case {
        Json in;
        bool present;
        Json value;
        std::string text;
        float number;
    };
    // Absent, null and empty text give the same value, text and number, so checkIsNotNull alone
    // tells them apart. Numbers are read from the start of a text: 12.5km gives 12.5, x1 gives 0.
    // 1e308 does not fit a float and becomes the largest one.
    const Case cases[] = {
        {Json(), false, Json(""), "", 0},
        {Json::null(), false, Json(""), "", 0},
        {Json(""), true, Json(""), "", 0},
        {Json("abc"), true, Json("abc"), "abc", 0},
        {Json("12.5km"), true, Json("12.5km"), "12.5km", 12.5f},
        {Json(" 3.5"), true, Json(" 3.5"), " 3.5", 3.5f},
        {Json("x1"), true, Json("x1"), "x1", 0},
        {Json(0), true, Json(0), "0", 0},
        {Json(5), true, Json(5), "5", 5},
        {Json(121.25), true, Json(121.25), "121.25", 121.25f},
        {Json::array(), true, Json::array(), "[]", 0},
        {Json(1e308), true, Json(1e308), "1e+308", std::numeric_limits<float>::max()},
    };
    for (const auto& c : cases) {
        const std::string shown = c.in.isAbsent() ? "absent" : c.in.dump();
        EXPECT_EQ(GlobalFunction::checkIsNotNull(c.in), c.present) << shown;
        EXPECT_EQ(GlobalFunction::getSaveValue(c.in), c.value) << shown;
        EXPECT_EQ(GlobalFunction::getSaveString(c.in), c.text) << shown;
        EXPECT_FLOAT_EQ(GlobalFunction::getSaveFloat(c.in), c.number) << shown;
    }
}

TEST(NullSafeReading, EqualityNeedsTwoPresentEqualTexts) {
    using Text = std::optional<std::string>;
    struct Case {
        Text a, b;
        bool equal;
    };
    // Two absent texts are not equal, while two empty ones are, so missing ids never match each
    // other.
    const Case cases[] = {{std::nullopt, std::nullopt, false},
                          {std::nullopt, "12", false},
                          {"12", std::nullopt, false},
                          {"12", "12", true},
                          {"12", "012", false},
                          {"", "", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlobalFunction::checkSaveIsEqualToString(c.a, c.b), c.equal)
            << c.a.value_or("absent") << " vs " << c.b.value_or("absent");
    }
    EXPECT_FALSE(GlobalFunction::checkSaveIsEqualToString(Json::null(), Json::null()));
    // The number is compared by its text, so 12 equals "12".
    EXPECT_TRUE(GlobalFunction::checkSaveIsEqualToString(Json(12), Json("12")));
}

TEST(TextHelpers, VersionTextsReadAsComparableFloats) {
    struct Case {
        const char* version;
        float value;
    };
    // The first dot stays the decimal point and later ones are dropped: 2.1.3 reads as 2.13 and
    // 1.2.10 as 1.210.
    const Case cases[] = {{"2.1.3", 2.13f},  {"2", 2.f}, {"1.10", 1.1f},
                          {"1.2.10", 1.21f}, {"3", 3.f}, {"", 0.f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GlobalFunction::getVersonFloatValue(c.version), c.value) << c.version;
    // As a decimal, 1.10 is 1.1 and sorts below 1.9. compareVersons orders the same pair the other
    // way round, so the two are not interchangeable.
    EXPECT_LT(GlobalFunction::getVersonFloatValue("1.10"), GlobalFunction::getVersonFloatValue("1.9"));
}

TEST(TextHelpers, VersionsCompareNumberByNumber) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Missing parts count as 0, which makes 2.0 equal to 2.0.0 and puts 2 below 2.0.1. A part that
    // is no number, like x, counts as 0 too.
    const Case cases[] = {{"1.10", "1.9", 1}, {"2.0", "2.0.0", 0}, {"2.1.3", "2.1.2", 1}, {"2", "2.0.1", -1},
                          {"", "0", 0},       {"x.1", "0.1", 0},   {"10", "9.9.9", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlobalFunction::compareVersons(c.a, c.b), c.order) << c.a << " " << c.b;
        // Swapping the arguments must flip the sign, and 0 stays 0.
        EXPECT_EQ(GlobalFunction::compareVersons(c.b, c.a), -c.order) << c.b << " " << c.a;
    }
}

TEST(TextHelpers, UrlEncodingEscapesReservedCharactersAndDecodingRefusesBadEscapes) {
    // A space becomes %20 and not a plus sign, and a real plus is escaped as %2B.
    EXPECT_EQ(GlobalFunction::URLEncodedStringWithString("a b!*'();:@&=+$,/?%#[]"),
              "a%20b%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
    EXPECT_EQ(GlobalFunction::URLDecodedStringWithString("%E4%BA%A4%20a"), "交 a");
    // A bad escape gives no value at all, so callers have to check before using the result.
    EXPECT_FALSE(GlobalFunction::URLDecodedStringWithString("%zz").has_value());
    // The ideographic space U+3000 is trimmed as well as the newline.
    EXPECT_EQ(GlobalFunction::trimValueBy("\u3000 路况\n"), "路况");
}

TEST(ScreenHelpers, KeyboardShiftsDependOnTheScreenHeight) {
    struct Case {
        double screenHeight;
        float v, up, down;
    };
    // A 568-point screen has 88 points more than a 480-point one, and the shift shrinks by that
    // much: 100 - 88 = 12. For 50 the difference would be negative, so the shift is 0. The second
    // function returns the same amount with the opposite sign.
    const Case cases[] = {{568, 100, -12, 12}, {480, 100, -100, 100}, {568, 50, 0, 0}, {480, 0, 0, 0}};
    for (const auto& c : cases) {
        platform::Screen::setMainBounds({320, c.screenHeight});
        EXPECT_EQ(GlobalFunction::checkIsIPhone5State(), c.screenHeight >= 568);
        EXPECT_FLOAT_EQ(GlobalFunction::getTfUpValueBy3_5inchValue(c.v), c.up)
            << c.screenHeight << " " << c.v;
        EXPECT_FLOAT_EQ(GlobalFunction::getTfUpValueBy3_5inchValue2(c.v), c.down)
            << c.screenHeight << " " << c.v;
    }
    // Also keeps the last row's 480-point screen from staying on for later tests.
    platform::Screen::setMainBounds({320, 568});
    EXPECT_EQ(GlobalFunction::getColorFromR(255, 0, 51), (platform::Color{1, 0, 0.2, 1}));
}

TEST(ImageHelpers, LimitKeepsTheAspectAndNeverGrows) {
    struct Case {
        int w, h, outW, outH;
    };
    // The limit applies to the longer side and both sides share one factor: 1200 x 1600 is halved
    // to 600 x 800. Sizes within the limit stay as they are.
    const Case cases[] = {{640, 480, 640, 480},
                          {800, 600, 800, 600},
                          {1000, 1000, 800, 800},
                          {1600, 1200, 800, 600},
                          {1200, 1600, 600, 800}};
    for (const auto& c : cases) {
        const auto image = platform::Image::blank(c.w, c.h);
        const auto limited = GlobalFunction::LitmitImgSize(800, *image);
        ASSERT_NE(limited, nullptr);
        EXPECT_EQ(limited->width(), c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(limited->height(), c.outH) << c.w << "x" << c.h;
        EXPECT_NE(limited.get(), image.get());  // always a new rendering
    }
}

class DispatchHelpers : public testsupport::AppTest {};

TEST_F(DispatchHelpers, BackRunsOnTheMainThreadEvenWithoutWorkAndTheDebugFormWaitsHalfASecond) {
    bool backRan = false;
    // The work is null here, and the follow-up must still be called. It writes to a local
    // variable, so the test waits for it before going on.
    GlobalFunction::dispatchAction(nullptr, [&] {
        EXPECT_TRUE(platform::RunLoop::main().isLoopThread());
        backRan = true;
    });
    ASSERT_TRUE(waitForMain([&] { return backRan; }));

    bool debugBack = false;
    GlobalFunction::DebugDispatchAction([] {}, [&] { debugBack = true; });
    // Stops just short of the delay; the later 0.01 completes the 0.5 seconds. Waiting for quiet
    // in between rules out that the call was merely slow to arrive.
    platform::RunLoop::main().advance(0.49);
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_FALSE(debugBack);
    platform::RunLoop::main().advance(0.01);
    ASSERT_TRUE(waitForMain([&] { return debugBack; }));
}

TEST_F(DispatchHelpers, SizesOfMissingPathsAreZeroAndFoldersAddUpInMegabytes) {
    EXPECT_EQ(GlobalFunction::fileSizeAtPath(home() / "missing"), 0);
    EXPECT_FLOAT_EQ(GlobalFunction::folderSizeAtPath(home() / "missing"), 0);
    const auto folder = home() / "sizes";
    std::filesystem::create_directories(folder);
    // 1 << 20 is 1,048,576 bytes, exactly one megabyte of 1024 x 1024.
    ASSERT_TRUE(platform::writeFileAtomically(folder / "a", platform::Bytes(1 << 20)));
    EXPECT_EQ(GlobalFunction::fileSizeAtPath(folder / "a"), 1 << 20);
    EXPECT_GE(GlobalFunction::folderSizeAtPath(folder), 1.0f);
    // With a megabyte of 1,000,000 bytes the result would be about 1.05, so the upper bound fixes
    // the unit as well.
    EXPECT_LT(GlobalFunction::folderSizeAtPath(folder), 1.01f);
}

}  // namespace
