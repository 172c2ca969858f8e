// The app's grey for secondary text against each light ground it stands on.
#include "tests/support/Contrast.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

TEST(PaletteTest, TheHintGreyIsReadEasilyOnEveryLightGround) {
    const struct {
        const char* name;
        platform::Color ground;
    } grounds[] = {
        {"white", Palette::white()}, {"form", Palette::formGround()}, {"page", Palette::pageGround()}};
    for (const auto& [name, ground] : grounds)
        EXPECT_GE(testsupport::contrastRatio(Palette::hint(), ground), 4.5) << name;
}
