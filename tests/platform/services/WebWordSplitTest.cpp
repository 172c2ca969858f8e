#include "platform/services/web/WebPageContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The words and spaces a text goes to litehtml as, spaces shown as "_".
std::vector<std::string> split(const char* text) {
    WebPageContainer container("", {});
    std::vector<std::string> pieces;
    container.split_text(
        text, [&](const char* word) { pieces.emplace_back(word); },
        [&](const char*) { pieces.emplace_back("_"); });
    return pieces;
}

// Chinese text goes out two characters at a time; closing punctuation stays with the character before it
// and opening punctuation with the one after, so neither starts or ends a line the wrong way; Latin words
// stay whole, their own punctuation with them.
TEST(WebWordSplitTest, LinesMayEndOnlyWherePunctuationAllows) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"前方道路拥堵，请减速。", {"前方", "道路", "拥堵，", "请减", "速。"}},
        {"注意“安全”行驶", {"注意", "“安全”", "行驶"}},
        {"（注）意【安】", {"（注）", "意【安】"}},
        {"Slow down, (please).",
         {
             "Slow",
             "_",
             "down,",
             "_",
             "(please).",
         }},
        {"路况ok·好", {"路况", "ok·", "好"}},
        {"a1 b2", {"a1", "_", "b2"}},
    };
    for (const auto& each : cases) EXPECT_EQ(split(each.text), each.pieces) << each.text;
}

}  // namespace
