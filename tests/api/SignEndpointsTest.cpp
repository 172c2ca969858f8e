// The message signs and the roads that carry them, against the sample city.
#include "api/GlobalDatas.h"
#include "model/EtyVMS.h"
#include "model/EtyVMSRoad.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CityMap.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::fetchList;
using testsupport::runToEnd;
using testsupport::SampleCityTest;

namespace {

using G = GlobalDatas;

// signsOf() asks with a road that carries a name and nothing else, so the name alone must be
// enough to find the signs.
class SignEndpoints : public SampleCityTest {
protected:
    static RecordList<EtyVMS> signsOf(std::optional<std::string> roadname) {
        auto road = std::make_shared<EtyVMSRoad>();
        road->roadname = std::move(roadname);
        return fetchList<EtyVMS>([&](auto c) { G::getVMSByRoad(road, c); });
    }
};

}  // namespace

TEST_F(SignEndpoints, EveryRoadCountsItsSignsAndEverySignShowsItsBoard) {
    const auto roads = fetchList<EtyVMSRoad>(G::getVMSRoad);
    const auto all = fetchList<EtyVMS>(G::getAllVMS);
    ASSERT_GE(roads.size(), 3u);
    const auto& districts = sampleserver::cityMap().districts;
    // This index runs on across the roads: if the first road has two signs, the first sign of the
    // second road is compared with all[2].
    size_t counted = 0;
    for (const auto& road : roads) {
        const auto signs = signsOf(road->roadname);
        EXPECT_EQ(server().lastRequest()->field("roadname"), road->roadname);
        // The number of boards is kept as text, so the counted signs are formatted before they are
        // compared.
        EXPECT_EQ(platform::formatInteger(std::int64_t(signs.size())), road->boardnum) << *road->roadname;
        for (const auto& sign : signs) {
            EXPECT_EQ(sign->roadname, road->roadname);
            // A fatal check, since the next expectation indexes the full list and would read past
            // its end.
            ASSERT_LT(counted, all.size());
            EXPECT_EQ(sign->poiid, all[counted++]->poiid);  // all signs, grouped by road in the same order
            EXPECT_NE(std::ranges::find(districts, *sign->region), districts.end()) << *sign->region;
            EXPECT_TRUE(sign->modified && sign->poiname && sign->latitude && sign->longitude);
        }
    }
    // Signs in the full list that belong to none of the roads would leave the count short here.
    EXPECT_EQ(counted, all.size());

    const auto board = pictureAt(all.front()->imagepathfull.value_or(""));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->pixel(0, 0), 0xFF000000u);  // a black board
}

TEST_F(SignEndpoints, ValuesAreKeptAsTheyCame) {
    const Json sign = Json::object({{"poiid", 31},
                                    {"poiname", nullptr},
                                    {"imagepathfull", "http://127.0.0.1/b.png"},
                                    {"latitude", "29.9"},
                                    {"region", ""}});
    // Both operations get the same answer, so the loop below can hold them to the same reading.
    // The bare text is no record and is skipped.
    for (const char* path : {"poi/fetchAllBoard", "poi/fetchBoardByRoad"})
        server().handle(path, [sign](const auto&) {
            return Answer::ok(Json::array({sign, Json("no record")}));
        });
    server().handle("poi/fetchBoardRoads", [](const auto&) {
        return Answer::ok(Json::array(
            {Json::object({{"roadname", "甲路"}, {"boardnum", 2}}), Json::object({{"roadname", nullptr}})}));
    });

    for (const auto& signs : {fetchList<EtyVMS>(G::getAllVMS), signsOf("甲路")}) {
        ASSERT_EQ(signs.size(), 1u);
        // The number 31 becomes text. A null name and a missing picture path both give no value,
        // while an empty region stays an empty text, so the two must not be treated alike.
        EXPECT_EQ(signs[0]->poiid, "31");
        EXPECT_FALSE(signs[0]->poiname.has_value());
        EXPECT_FALSE(signs[0]->imagepathsimple.has_value());
        EXPECT_EQ(signs[0]->region, "");
        EXPECT_EQ(signs[0]->latitude, "29.9");
    }
    const auto roads = fetchList<EtyVMSRoad>(G::getVMSRoad);  // a road without a name is left out
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_EQ(roads[0]->boardnum, "2");
}

TEST_F(SignEndpoints, TheSignsOfARoadAskForItByName) {
    struct Case {
        std::optional<std::string> roadname;
        Calls calls;
    };
    // The first name holds a space, an ampersand and a slash, which must arrive unchanged; an
    // unescaped ampersand would split the form field in two.
    const Case cases[] = {
        {"城西 路&2/3", {"completed", "finally"}},  // no such road: no signs
        {std::nullopt, {"failure", "finally"}},     // the city wants to know which road
    };
    for (const Case& c : cases) {
        auto road = std::make_shared<EtyVMSRoad>();
        road->roadname = c.roadname;
        // fetchList() is passed over here because one case ends in failure and the order of
        // callbacks is part of the check.
        const CallbackLog log =
            runToEnd<SharedRecordList<EtyVMS>>([&](auto cb) { G::getVMSByRoad(road, cb); });
        EXPECT_EQ(log.calls(), c.calls);
        EXPECT_EQ(server().lastRequest()->field("roadname"), c.roadname);
        // Only a completed request has a list to look at.
        if (log.calls().front() == "completed") {
            EXPECT_TRUE(log.result<SharedRecordList<EtyVMS>>()->empty());
        }
    }
}
