#include "platform/ui/application/HostOptions.h"

#include "platform/ui/view/Screen.h"

#include <gtest/gtest.h>

#include <optional>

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
    const Case cases[] = {
        {"--scale", "1.5", Taken::Taken, 1.5, {}},     {"--scale", " 2 ", Taken::Taken, 2, {}},
        {"--scale", "0", Taken::BadValue, 0, {}},      {"--scale", "-1", Taken::BadValue, -1, {}},
        {"--scale", "100", Taken::BadValue, 100, {}},  {"--scale", "2x", Taken::BadValue, {}, {}},
        {"--scale", "nan", Taken::BadValue, {}, {}},   {"--height", "480", Taken::Taken, {}, 480},
        {"--height", "tall", Taken::BadValue, {}, {}}, {"--open", "ItemNewMapView", Taken::NotOurs, {}, {}},
        {"--scripts", "a", Taken::NotOurs, {}, {}},
    };
    for (const Case& c : cases) {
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

TEST(HostOptions, TheScreenHeightIsAppliedOnlyWhenItCanBe) {
    const auto start = platform::Screen::mainBounds();
    HostOptions options;
    EXPECT_TRUE(options.applyScreenHeight()) << "no height asked leaves the screen alone";
    EXPECT_EQ(platform::Screen::mainBounds(), start);
    options.screenHeight = -480;
    EXPECT_FALSE(options.applyScreenHeight());
    EXPECT_EQ(platform::Screen::mainBounds(), start);
    options.screenHeight = 480;
    EXPECT_TRUE(options.applyScreenHeight());
    EXPECT_EQ(platform::Screen::mainBounds(), (platform::Rect{{0, 0}, {start.width(), 480}}));
    platform::Screen::resetMainBounds();
}

}  // namespace
