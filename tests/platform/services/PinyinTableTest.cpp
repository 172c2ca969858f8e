/*
 * Checks the table of character readings and the name index that searches with it. Tables come
 * from the shared packaged data, from text parsed in the test or from a missing file. The index
 * tests add entries by id and compare the ids that a typed text finds.
 */
#include "platform/services/PinyinNameIndex.h"
#include "platform/services/PinyinTable.h"

#include "platform/core/Files.h"
#include "tests/support/AppTestFixture.h"

#include <string>
#include <vector>

using namespace platform;

using PinyinTableTest = testsupport::AppTest;

TEST_F(PinyinTableTest, ThePackagedTableHasTheReadingsOfEveryCommonCharacter) {
    const auto table = PinyinTable::shared();
    EXPECT_GT(table->size(), 20000u);
    struct Case {
        char32_t character;
        std::vector<std::string> readings;
    };
    // Whole lists are compared, so the order of the readings counts too: 绿 must give lv before lu.
    // The letter a has no entry and must give an empty list.
    const Case cases[] = {
        {U'解', {"jie", "xie"}},
        {U'长', {"zhang", "chang"}},
        {U'绿', {"lv", "lu"}},
        {U'路', {"lu"}},
        {U'a', {}},
    };
    for (const auto& [character, readings] : cases) {
        const auto found = table->readingsOf(character);
        EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), readings) << unsigned(character);
    }
}

TEST_F(PinyinTableTest, DamagedLinesAreSkippedAndTheRestIsKept) {
    const auto table = PinyinTable::parse(
        "8DEF lu\r\n"
        "89E3 jie xie\n"
        "zz12 lu\n"          // no code point
        "653E Fang\n"        // not lower case
        "5927 da dai dai\n"  // a repeated reading counts once
        "110000 lu\n"        // past the last code point
        "4E2D zhongzhongzhong\n"
        "\n"
        "8DEF lu lou\n"  // a second line adds its new readings
        "5C71");         // no reading, no line end
    // The three characters kept are 8DEF, 89E3 and 5927; 4E2D drops out with its fifteen-letter
    // reading.
    EXPECT_EQ(table->size(), 3u);
    EXPECT_EQ(table->readingsOf(U'大').size(), 2u);
    EXPECT_EQ(table->readingsOf(U'路').size(), 2u);
    EXPECT_TRUE(table->readingsOf(U'放').empty());
}

TEST_F(PinyinTableTest, WithoutTheFileNamesAreStillFoundByTheirCharactersAndLetters) {
    // A table from a missing file and a null table must behave alike. jfl needs readings and finds
    // nothing, while g6 matches letters written in the name.
    for (const auto& table :
         {PinyinTable::fromFile(home() / "missing.txt"), std::shared_ptr<const PinyinTable>{}}) {
        PinyinNameIndex index(table);
        index.addEntry(7, "解放路");
        index.addEntry(8, "G60高速");
        EXPECT_EQ(index.search("解放"), std::vector<int>{7});
        EXPECT_EQ(index.search("jfl"), std::vector<int>{});
        EXPECT_EQ(index.search("g6"), std::vector<int>{8});
    }
}

TEST_F(PinyinTableTest, ANarrowedSearchForgetsItselfWhenEntriesAreAdded) {
    PinyinNameIndex index(PinyinTable::parse("8DEF lu\n89E3 jie\n653E fang\n"));
    index.addEntry(0, "解放路");
    EXPECT_EQ(index.search("j"), std::vector<int>{0});
    index.addEntry(1, "解路");
    // jl continues the earlier j, so an index that looked through the hits of j alone would miss
    // entry 1. Entry 0 drops out because its initials are jfl.
    EXPECT_EQ(index.search("jl"), std::vector<int>{1}) << "the new entry is looked at too";
}
