#include "platform/services/web/StyleRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<StyleSelector> selectorsOf(const std::string& sheet) {
    std::vector<StyleSelector> found;
    StyleRules rules(10, [&](const StyleSelector& selector) { found.push_back(selector); });
    rules.read(sheet);
    return found;
}

// A bracket that never closes holds the rest of the selector, which is read once: read again from each
// character after it, a selector of 20,000 unclosed :not( took the gate seconds, and the letters read
// there made ids up.
TEST(StyleRules, AnUnclosedBracketHoldsTheRestOfItsCompound) {
    const auto selectors = selectorsOf("p:not(.a #b{color:red}");
    ASSERT_EQ(selectors.size(), 1u);
    ASSERT_EQ(selectors[0].compounds.size(), 1u);
    const StyleCompound& compound = selectors[0].compounds[0];
    EXPECT_EQ(compound.tag, "p");
    EXPECT_TRUE(compound.ids.empty());
    EXPECT_TRUE(compound.classes.empty());
    EXPECT_TRUE(compound.asksMore);
}

}  // namespace
