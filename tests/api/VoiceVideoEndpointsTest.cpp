// Searching by a spoken or typed keyword, and the road videos, against the sample city.
#include "api/GlobalDatas.h"
#include "api/NetWorkHelper.h"
#include "tests/api/CameraRecordFields.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

#include <functional>

using camerafields::Fields;
using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::fetch;
using testsupport::SampleCityTest;

namespace {

using G = GlobalDatas;
using Keyword = std::optional<std::string>;

// Returns a copy of the list, so the caller does not depend on the request's shared result.
RecordList<EtyCCTV> camerasFor(const Keyword& keyword) {
    return *fetch<SharedRecordList<EtyCCTV>>([&](auto c) { G::fetchCameraByVioceKeyword(keyword, c); });
}

AskMeReconData informationFor(const Keyword& keyword) {
    return fetch<AskMeReconData>([&](auto c) { G::getAskMeReconDataWithText(keyword, c); });
}

Json camera(const char* id) {
    return Json::object({{"roadname", "环城北路"}, {"poiid", id}, {"poiname", nullptr}});
}

// The id is a Json and not a text, so a test can also pass a default value for a message without
// an id.
Json event(Json id, const char* body) {
    return Json::object({{"messageid", std::move(id)}, {"messagebody", body}});
}

std::vector<Json> contentsOf(const AskMeReconData& found) {
    std::vector<Json> contents;
    for (const auto& event : *found.events) contents.push_back(event->content);
    return contents;
}

class VoiceVideoEndpoints : public SampleCityTest {
protected:
    static void answer(const char* path, Json data) {
        // The handler owns the data and gives it out again for each request, so one call to
        // answer() can serve several searches.
        server().handle(path, [data = std::move(data)](const auto&) { return Answer::ok(data); });
    }
};

}  // namespace

TEST_F(VoiceVideoEndpoints, BothSearchesDropOneTrailingRoadFromTheKeyword) {
    struct Case {
        Keyword keyword;
        std::optional<std::string> sent;
    };
    // Just one closing 路 is dropped: 路路 keeps its first one, and 解放大道 has none at its end. A lone
    // 路 leaves an empty keyword that is still sent, while no keyword at all sends no field.
    const Case cases[] = {
        {"环城北路", "环城北"},       {"路路", "路"}, {"解放大道", "解放大道"}, {"路", ""},
        {std::nullopt, std::nullopt},
    };
    // Only the requests matter in this test, so both searches are answered with empty lists.
    answer("poi/fetchCameraByVioceKeyword", Json::array());
    answer("poi/fetchInfoByVioceKeyword", Json::array());
    for (const Case& c : cases) {
        camerasFor(c.keyword);
        EXPECT_EQ(server().lastRequest()->field("keyword"), c.sent);
        informationFor(c.keyword);
        EXPECT_EQ(server().lastRequest()->field("keyword"), c.sent);
        // The count tells an empty keyword, which is one field, from a missing one, which is none.
        EXPECT_EQ(server().lastRequest()->fields.size(), c.sent ? 1u : 0u);
    }
}

TEST_F(VoiceVideoEndpoints, CameraGroupsFlattenInOrderWithNullSafeValues) {
    // Groups of two, none and three cameras give five in the order they came. The group without a
    // camera list adds nothing, and camera 1 stays in twice because cameras are not checked for
    // repeats.
    answer("poi/fetchCameraByVioceKeyword",
           Json::array({Json::object(
                            {{"roadname", "环城北路"}, {"cameras", Json::array({camera("1"), camera("2")})}}),
                        Json::object({{"roadname", "没有摄像机的路"}}),
                        Json::object({{"cameras", Json::array({camera("3"), camera("1"), camera("5")})}})}));
    const RecordList<EtyCCTV> cameras = camerasFor("环城北路");
    std::vector<std::optional<std::string>> ids;
    for (const auto& c : cameras) ids.push_back(c->cctvID);
    EXPECT_EQ(ids, (std::vector<std::optional<std::string>>{"1", "2", "3", "1", "5"}));
    // The null name and the values that never came all read as empty text.
    EXPECT_EQ(camerafields::of(*cameras.front()), (Fields{{"roadName", "环城北路"},
                                                          {"cctvName", ""},
                                                          {"cctvID", "1"},
                                                          {"cctvURL", ""},
                                                          {"cctcSmallURL", ""},
                                                          {"x", ""},
                                                          {"y", ""}}));
}

TEST_F(VoiceVideoEndpoints, InformationKeepsRoadsAndEachMapIdAndMessageOnce) {
    struct Case {
        Json data;
        std::vector<Json> roadNames, mapIds, contents;
    };
    // In the first case the repeated road name is kept, but map id 13 and message S2 count once.
    // The first S2 wins, so its text stays and 重复 is dropped. In the second case a road name that
    // came as null is kept as null, whereas a missing one adds no entry.
    const Case cases[] = {
        {Json::array({Json::object({{"roadname", "环城北路"},
                                    {"mapids", Json::array({"11", "13"})},
                                    {"events", Json::array({event("S1", "第一条"), event("S2", "第二条")})}}),
                      Json::object({{"roadname", "环城北路"},
                                    {"mapids", Json::array({"13", 14})},
                                    {"events", Json::array({event("S2", "重复"), event("S3", "第三条")})}})}),
         {Json("环城北路"), Json("环城北路")},
         {Json("11"), Json("13"), Json(14)},
         {Json("第一条"), Json("第二条"), Json("第三条")}},
        // What has no road name adds none; a message without an id cannot repeat one.
        {Json::array(
             {Json::object({{"roadname", nullptr},
                            {"events", Json::array({event(Json(), "无编号"), event(Json(), "无编号")})}}),
              Json::object({{"mapids", Json::array({"11"})}})}),
         {Json::null()},
         {Json("11")},
         {Json("无编号"), Json("无编号")}},
        {Json::array(), {}, {}, {}},
    };
    for (const Case& c : cases) {
        // Sets a new answer for the same path before each search, so every case is read from its
        // own data.
        answer("poi/fetchInfoByVioceKeyword", c.data);
        const AskMeReconData found = informationFor("环城北路");
        EXPECT_EQ(found.roadNames, c.roadNames);
        EXPECT_EQ(found.mapIds, c.mapIds);
        EXPECT_EQ(contentsOf(found), c.contents);
    }
}

TEST_F(VoiceVideoEndpoints, VideosReadEveryValueNullSafe) {
    // The number 3 is no record and is left out, so one video remains, with its id 7 read as text.
    answer("poi/fetchVideo",
           Json::array({Json::object({{"id", 7}, {"name", nullptr}, {"x", "118.4"}}), Json(3)}));
    const auto videos = fetch<SharedRecordList<EtyVideo>>(G::getVideo);
    EXPECT_TRUE(server().lastRequest()->body.empty());
    EXPECT_EQ(camerafields::ofEach(*videos),
              (std::vector<Fields>{
                  {{"videoID", "7"}, {"videoName", ""}, {"videoPath", ""}, {"x", "118.4"}, {"y", ""}}}));
}

TEST_F(VoiceVideoEndpoints, TheCityFindsItsRoadsByWhatPeopleSay) {
    const RecordList<EtyCCTV> cameras = camerasFor("中山路");
    ASSERT_FALSE(cameras.empty());
    // A keyword may match the road or the camera's own name, so both are searched together. 中山 is
    // what remains of 中山路 once the closing 路 is dropped.
    for (const auto& c : cameras) EXPECT_NE((*c->roadName + *c->cctvName).find("中山"), std::string::npos);

    const AskMeReconData ring = informationFor("环城路");
    // 环城路 is sent as 环城, and that is why both ring roads are found; neither name contains the full
    // 环城路.
    EXPECT_EQ(ring.roadNames, (std::vector<Json>{Json("环城北路"), Json("环城南路")}));
    EXPECT_FALSE(ring.mapIds.empty());
    EXPECT_FALSE(ring.events->empty());

    const auto videos = fetch<SharedRecordList<EtyVideo>>(G::getVideo);
    ASSERT_FALSE(videos->empty());
    bool ended = false;
    std::string page;
    // Follows the first video's path to see that it leads to a real page. Either callback ends the
    // wait, but after a failure the page stays empty and the search for the video's name finds
    // nothing.
    NetWorkHelper::getStringFromUrl(
        *videos->front()->videoPath,
        [&](std::string text) {
            page = std::move(text);
            ended = true;
        },
        [&] { ended = true; });
    ASSERT_TRUE(waitForMain([&] { return ended; }));
    EXPECT_NE(page.find(*videos->front()->videoName), std::string::npos);
}
