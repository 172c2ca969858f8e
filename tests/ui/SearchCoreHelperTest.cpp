/*
 * Checks a filter that finds named elements by typed text, matching Chinese names by characters,
 * by pinyin initials, by full pinyin or by a mix of these. The helper works on any element type
 * because it is given a function that reads the name; here the elements are shared pointers to
 * roads. Each test types into a helper built over the same eleven roads and compares what comes
 * back, in source order.
 */
#include "ui/SearchCoreHelper.h"

#include "tests/support/AppTestFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

struct Road {
    std::string roadname;
};
using RoadPtr = std::shared_ptr<Road>;

std::vector<RoadPtr> roads(std::initializer_list<const char*> names) {
    std::vector<RoadPtr> list;
    for (const char* name : names) list.push_back(std::make_shared<Road>(Road{name}));
    return list;
}

std::vector<std::string> namesOf(const std::vector<RoadPtr>& list) {
    std::vector<std::string> names;
    for (const auto& road : list) names.push_back(road->roadname);
    return names;
}

class SearchCoreHelperTest : public testsupport::AppTest {
protected:
    // Has to be declared before helper, whose initialiser reads it. One name appears twice, at 1
    // and 10, and some characters have two readings.
    std::vector<RoadPtr> list = roads({"人民路", "解放路", "中山路", "解放大道", "长江路", "重庆路", "银行路",
                                       "北湖大道", "环城北路", "G60沪昆高速", "解放路"});
    SearchCoreHelper<RoadPtr> helper{list, [](const RoadPtr& road) { return road->roadname; }};
};

}  // namespace

TEST_F(SearchCoreHelperTest, EmptyTextGivesTheSourceListInItsOrder) {
    // Compares the pointers, so these must be the very same elements and not merely equal names.
    EXPECT_EQ(helper.getFliter(""), list);
    EXPECT_TRUE(helper.getFliter("xyzq").empty());
    EXPECT_TRUE(helper.getFliter("上海").empty());
}

TEST_F(SearchCoreHelperTest, FindsANameByCharactersInitialsAndFullPinyin) {
    const std::vector<std::string> jiefang{"解放路", "解放大道", "解放路"};
    const std::vector<std::string> jiefangRoad{"解放路", "解放路"};
    struct Case {
        const char* typed;
        std::vector<std::string> found;
    };
    // Case and blanks in the typed text do not matter, and a match may begin inside the name, as
    // "hkgs" does. One text may mix forms: "jie放l" is pinyin, a character and an initial. "jfgl"
    // fails because no name has a g between those sounds.
    const Case cases[] = {
        {"解放", jiefang},          {"jfl", jiefangRoad},        {"jiefang", jiefang},
        {"jiefanglu", jiefangRoad}, {"JieFang Lu", jiefangRoad}, {"jie放l", jiefangRoad},
        {"jiefl", jiefangRoad},     {"放路", jiefangRoad},       {"fanglu", jiefangRoad},
        {"jfdd", {"解放大道"}},     {"hcbl", {"环城北路"}},      {"g60", {"G60沪昆高速"}},
        {"hkgs", {"G60沪昆高速"}},  {"rm", {"人民路"}},          {"zhongshan", {"中山路"}},
        {"zsl", {"中山路"}},        {"zhsl", {"中山路"}},        {"jfgl", {}},
    };
    for (const auto& [typed, found] : cases) EXPECT_EQ(namesOf(helper.getFliter(typed)), found) << typed;
}

TEST_F(SearchCoreHelperTest, ACharacterReadTwoWaysIsFoundByEitherReading) {
    struct Case {
        const char* typed;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"changjiang", {"长江路"}}, {"zhangjiang", {"长江路"}}, {"cjl", {"长江路"}},
        {"zjl", {"长江路"}},        {"chongqing", {"重庆路"}},  {"zhongqing", {"重庆路"}},
        {"yinhang", {"银行路"}},    {"yinxing", {"银行路"}},
    };
    for (const auto& [typed, found] : cases) EXPECT_EQ(namesOf(helper.getFliter(typed)), found) << typed;
}

TEST_F(SearchCoreHelperTest, TwoElementsWithOneNameAreBothFoundEachOnce) {
    const auto found = helper.getFliter("jfl");
    ASSERT_EQ(found.size(), 2u);
    // The names are equal, so only the pointers can show that two different roads were found and
    // not one of them twice.
    EXPECT_EQ(found[0], list[1]);
    EXPECT_EQ(found[1], list[10]);
}

TEST_F(SearchCoreHelperTest, TypingLetterByLetterNarrowsAndDeletingWidensAgain) {
    std::vector<size_t> counts;
    // "j" finds the three 解放 names and 长江路, which drops out at "jie" because it reads jiang. One
    // helper takes the whole sequence, so going back from "jie" to "ji" must bring it back.
    for (const char* typed : {"j", "ji", "jie", "jief", "jie", "ji", "z", "zh", "zho", "zhon", "zhong"})
        counts.push_back(helper.getFliter(typed).size());
    EXPECT_EQ(counts, (std::vector<size_t>{4, 4, 3, 3, 3, 4, 3, 3, 2, 2, 2}));
}

TEST_F(SearchCoreHelperTest, ReplacingTheSourceListLaterDoesNotChangeWhatIsFound) {
    // A new list changes only what empty text returns. Typed text is still matched against the
    // names given when the helper was built, so "rml" finds the old road and "xhl" finds nothing.
    helper.setSourceList(roads({"新华路"}));
    EXPECT_EQ(namesOf(helper.getFliter("xhl")), std::vector<std::string>{});
    EXPECT_EQ(namesOf(helper.getFliter("rml")), std::vector<std::string>{"人民路"});
    EXPECT_EQ(namesOf(helper.getFliter("")), std::vector<std::string>{"新华路"});
}

TEST_F(SearchCoreHelperTest, OddTextGivesAClearAnswer) {
    const std::string overlong(200, 'j');
    const std::string invalidUtf8 = "\xE8\xA7";  // half a character
    EXPECT_TRUE(helper.getFliter(overlong).empty());
    EXPECT_TRUE(helper.getFliter(invalidUtf8).empty());
    EXPECT_EQ(helper.getFliter("   ").size(), list.size()) << "blanks alone find every name";
    // No name holds 路 more than once, so repeating it must not match the same character again.
    EXPECT_TRUE(helper.getFliter("路路路路").empty());
}
