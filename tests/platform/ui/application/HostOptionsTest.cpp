/*
 * Checks the path of a host option from its text to its effect on the screen. HostOptions::take
 * parses one name and value pair into optional fields and answers with a Taken result, refusal
 * turns that result into the words to print, and applyScreenHeight carries the stored height over
 * to Screen. Each options object remembers what it has taken, so the tests use fresh ones wherever
 * earlier calls would change the answer. The main bounds are shared by the whole process, so the
 * last test puts them back.
 */
#include "platform/ui/application/HostOptions.h"

#include "platform/ui/view/Screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using platform::HostOptions;
using Taken = HostOptions::Taken;

namespace {

TEST(HostOptions, TakesTheHostsOptionsAndRefusesValuesThatCannotBe) {
    struct Case {
        const char* option;
        const char* value;
        Taken taken;
        std::optional<double> scale;
        std::optional<double> height;
    };
    // Scale and height are compared only on rows marked Taken. An empty column there means the
    // field must stay unset: "--height 480" has to give a height of 480 and leave the scale empty.
    const Case cases[] = {
        {"--scale", "1.5", Taken::Taken, 1.5, {}},     {"--scale", " 2 ", Taken::Taken, 2, {}},
        {"--scale", "0", Taken::BadValue, 0, {}},      {"--scale", "-1", Taken::BadValue, -1, {}},
        {"--scale", "100", Taken::BadValue, 100, {}},  {"--scale", "2x", Taken::BadValue, {}, {}},
        {"--scale", "nan", Taken::BadValue, {}, {}},   {"--height", "480", Taken::Taken, {}, 480},
        {"--height", "568", Taken::Taken, {}, 568},    {"--height", "500", Taken::BadValue, {}, {}},
        {"--height", "tall", Taken::BadValue, {}, {}}, {"--open", "ItemNewMapView", Taken::NotOurs, {}, {}},
        {"--scripts", "a", Taken::NotOurs, {}, {}},
    };
    for (const Case& c : cases) {
        // A new object for each row, since a second "--scale" on the same one would come back as
        // Repeated whatever its value.
        HostOptions options;
        EXPECT_EQ(options.take(c.option, c.value), c.taken) << c.option << " " << c.value;
        if (c.taken == Taken::Taken) {
            EXPECT_EQ(options.scale, c.scale) << c.option << " " << c.value;
            EXPECT_EQ(options.screenHeight, c.height) << c.option << " " << c.value;
        }
    }
    HostOptions options;
    EXPECT_EQ(options.take("--script", "tour.script"), Taken::Taken);
    EXPECT_STREQ(options.scriptPath, "tour.script");
}

// Each option is taken once, so a second one never silently wins; a refused value is not kept.
TEST(HostOptions, AnOptionGivenTwiceIsRefused) {
    HostOptions options;
    // A refused value does not use up the option: after "0" is turned down here, the loop below
    // can still give "--scale 2" to the same object and get Taken.
    EXPECT_EQ(options.take("--scale", "0"), Taken::BadValue);
    EXPECT_FALSE(options.scale.has_value());
    const std::pair<const char*, const char*> once[] = {
        {"--scale", "2"}, {"--height", "480"}, {"--script", "a"}};
    for (const auto& [option, value] : once) {
        EXPECT_EQ(options.take(option, value), Taken::Taken) << option;
        EXPECT_EQ(options.take(option, value), Taken::Repeated) << option;
    }
    EXPECT_EQ(options.scale, 2);
}

// The words a program prints before its usage, which scripts/run repeats for the same options.
TEST(HostOptions, ARefusalSaysWhatIsWrong) {
    struct Case {
        Taken taken;
        const char* option;
        const char* value;
        const char* said;
    };
    const Case cases[] = {
        {Taken::Repeated, "--height", "480", "--height is given twice"},
        {Taken::BadValue, "--height", "500", "--height 500: the screen is 480 or 568 points tall"},
        {Taken::BadValue, "--scale", "abc", "--scale abc: a scale is a number above 0 and at most 4"},
        {Taken::NotOurs, "--size", "2", "unknown option --size"},
        {Taken::Taken, "--scale", "2", ""},
    };
    // Needs no HostOptions object, only the result with the option and value that led to it; Taken
    // gives an empty string.
    for (const Case& c : cases) EXPECT_EQ(HostOptions::refusal(c.taken, c.option, c.value), c.said) << c.said;
}

TEST(HostOptions, TheScreenHeightIsAppliedOnlyWhenItCanBe) {
    const auto start = platform::Screen::mainBounds();
    HostOptions options;
    EXPECT_TRUE(options.applyScreenHeight()) << "no height asked leaves the screen alone";
    EXPECT_EQ(platform::Screen::mainBounds(), start);
    // Set directly rather than through take, so that applyScreenHeight has to turn the height down
    // itself and leave the bounds as they were.
    options.screenHeight = -480;
    EXPECT_FALSE(options.applyScreenHeight());
    EXPECT_EQ(platform::Screen::mainBounds(), start);
    options.screenHeight = 480;
    EXPECT_TRUE(options.applyScreenHeight());
    // Only the height changes; the origin is zero and the width is the one read at the start.
    EXPECT_EQ(platform::Screen::mainBounds(), (platform::Rect{{0, 0}, {start.width(), 480}}));
    // Without this, later tests in the same process would start with a screen 480 points tall. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    platform::Screen::resetMainBounds();
}

}  // namespace
