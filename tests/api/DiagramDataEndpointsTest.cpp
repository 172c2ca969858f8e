// The data the device colours its diagrams from, against the sample city.
#include "api/GlobalDatas.h"
#include "model/EtyLocalRenderLink.h"
#include "model/EtyLocalRenderSimPic.h"
#include "model/EtySimPicRoadRelation.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CityMap.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::fetchList;
using testsupport::SampleCityTest;

namespace {

using G = GlobalDatas;

// The regions of road grey (194, 194, 194) that the device flood-fills: a region number for every
// pixel of one, 4-connected, -1 elsewhere.
std::vector<int> greyRegions(const platform::Image& picture) {
    const int width = picture.width(), height = picture.height();
    // The mask drops the top byte and keeps the three colour bytes; 0xC2 is 194.
    const auto isGrey = [&](int x, int y) { return (picture.pixel(x, y) & 0xFFFFFF) == 0xC2C2C2; };
    // Pixels are stored row by row, (x, y) at y * width + x. The value -1 means both "not grey"
    // and "not visited yet".
    std::vector<int> region(size_t(width) * size_t(height), -1);
    int regions = 0;
    // Each grey pixel without a number starts a new region, and the fill below numbers all of that
    // region before the scan goes on. Numbers therefore count up from 0 in scan order.
    for (int start = 0; start < width * height; ++start) {
        if (region[size_t(start)] >= 0 || !isGrey(start % width, start / width)) continue;
        // The pixels still to be spread from wait in a vector, so a large region cannot exhaust
        // the call stack as recursion could.
        std::vector<int> stack{start};
        region[size_t(start)] = regions;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % width, y = at / width;
            // In a picture 10 wide, index 23 is (3, 2) and its neighbours are 22, 24, 13 and 33.
            // Diagonal pixels are left out, so areas that touch only at a corner stay apart.
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& [nx, ny] : next) {
                // The bounds come first because isGrey reads the pixel. They also keep the left
                // neighbour of column 0 from being taken as the last pixel of the row above.
                if (nx < 0 || ny < 0 || nx >= width || ny >= height || !isGrey(nx, ny)) continue;
                if (region[size_t(ny * width + nx)] >= 0) continue;
                // Numbered when pushed, not when popped, so that no pixel enters the stack twice.
                region[size_t(ny * width + nx)] = regions;
                stack.push_back(ny * width + nx);
            }
        }
        ++regions;
    }
    return region;
}

class DiagramDataEndpoints : public SampleCityTest {};

}  // namespace

// The links lie on road grey, each ring road's and avenue's on grey of its own, while the streets'
// links share their grey and one marker misses its road, as the device's fill must cope with; the
// live states name exactly the links there are; camera spots name the city's roads.
TEST_F(DiagramDataEndpoints, TheSampleCitysDiagramsFitTheDevicesRenderer) {
    const auto diagrams = fetchList<EtyLocalRenderSimPic>(G::getSimPicMaps);
    const auto links = fetchList<EtyLocalRenderLink>(G::getSimPicDatas);
    const auto spots = fetchList<EtySimPicRoadRelation>(G::getPicRoadRelation);
    const auto states = fetchList<EtyLocalRenderLink>(G::getCurrentTrafficStatis);
    ASSERT_GE(diagrams.size(), 3u);

    std::map<std::string, std::vector<int>> regionsOf;
    std::map<std::string, int> widthOf;
    for (const auto& diagram : diagrams) {
        EXPECT_FALSE(diagram->picName->empty());
        EXPECT_EQ(diagram->sourceImg, nullptr);
        const auto picture = pictureAt(*diagram->url);
        ASSERT_NE(picture, nullptr) << *diagram->url;
        regionsOf[*diagram->picID] = greyRegions(*picture);
        widthOf[*diagram->picID] = picture->width();
    }
    // Region numbers start at 0 in each picture, so a region is only unique together with its
    // diagram's id.
    std::set<std::pair<std::string, int>> regionsTaken;
    std::set<std::string> linkIDs;
    int offRoad = 0, sharing = 0;
    for (const auto& link : links) {
        // Checked before the lookups below, as operator[] on a map would quietly add an empty
        // entry for an unknown diagram.
        ASSERT_TRUE(regionsOf.contains(*link->mapid)) << *link->linkID;
        const int x = platform::parseLeadingInt(*link->coorX), y = platform::parseLeadingInt(*link->coorY);
        // Turns the marker's coordinates into an index: with a width of 400, (12, 3) is 3 * 400 +
        // 12 = 1212.
        const int region = regionsOf[*link->mapid][size_t(y * widthOf[*link->mapid] + x)];
        // A link counts as sharing when its region was already taken by an earlier link, so three
        // links on one region add two.
        if (region < 0)
            ++offRoad;
        else if (!regionsTaken.insert({*link->mapid, region}).second)
            ++sharing;
        // Link ids must be unique across all diagrams, not just within one, because the states are
        // matched by link id alone.
        EXPECT_TRUE(linkIDs.insert(*link->linkID).second) << *link->linkID;
    }
    EXPECT_EQ(offRoad, 1);
    EXPECT_GT(sharing, 0);
    std::set<std::string> stateIDs;
    for (const auto& state : states) {
        stateIDs.insert(*state->linkID);
        EXPECT_GE(state->statisType, 0);
        EXPECT_LE(state->statisType, 2);
    }
    // Comparing the sets catches both a link without a state and a state for a link that does not
    // exist.
    EXPECT_EQ(stateIDs, linkIDs);

    std::set<std::string> roads;
    for (const auto& road : sampleserver::cityMap().roads) roads.insert(road.name);
    std::set<std::string> diagramsWithSpots;
    for (const auto& spot : spots) {
        EXPECT_TRUE(roads.contains(*spot->roadname)) << *spot->roadname;
        diagramsWithSpots.insert(*spot->imageid);
    }
    // Each diagram must have at least one camera spot; several spots on the same diagram count
    // once.
    EXPECT_EQ(diagramsWithSpots.size(), diagrams.size());
}

TEST_F(DiagramDataEndpoints, RecordsAreReadNullSafeAndTheServersScaleBecomesTheDevicesCode) {
    struct Case {
        Json roadColour;
        std::int32_t statisType;
    };
    // The whole numbers 1 to 3 become 0 to 2, as number or as text, and spaces around the text do
    // not matter. Everything else gives -1: values out of range such as 0 and 4, text with a
    // remainder such as "3abc", fractions, and an array even if it holds a valid 3.
    const Case cases[] = {
        {"3", 2},      {3, 2},   {"2", 1},    {2, 1},       {2.0, 1},    {" 1 ", 0},
        {1, 0},        {0, -1},  {"0", -1},   {4, -1},      {-1, -1},    {Json(), -1},
        {nullptr, -1}, {"", -1}, {"abc", -1}, {"3abc", -1}, {"2.5", -1}, {Json::array({3}), -1},
    };
    Json stateRecords = Json::array();
    for (const Case& c : cases) {
        // The ids run L0, L1 and so on, taken from the number of records pushed so far.
        Json record = Json::object({{"PUBID", "L" + std::to_string(stateRecords.size())}});
        record.set("ROADCOLOR", c.roadColour);
        stateRecords.push(std::move(record));
    }
    stateRecords.push(Json::object({{"ROADCOLOR", 3}}));  // no id: an empty one
    for (const char* path :
         {"simpleimage/getSimpleImageRoadColor", "simpleimage/getSimpleImageRoadColorById"})
        server().handle(path, [stateRecords](const auto&) { return Answer::ok(stateRecords); });
    const auto diagram = std::make_shared<EtyLocalRenderSimPic>();
    // The states of all diagrams and those of one diagram go through the same checks. The handlers
    // ignore the request, so the diagram needs no id here.
    for (const auto& states :
         {fetchList<EtyLocalRenderLink>(G::getCurrentTrafficStatis),
          fetchList<EtyLocalRenderLink>([&](auto c) { G::getCurrentTrafficStatisWithPic(diagram, c); })}) {
        // One more than the table, for the record without an id that was pushed last.
        ASSERT_EQ(states.size(), std::size(cases) + 1);
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(states[i]->statisType, cases[i].statisType) << cases[i].roadColour.dump();
        EXPECT_EQ(states.back()->linkID, "");
        EXPECT_FALSE(states.back()->mapid.has_value());
    }

    // Base data: a missing key and a null both give the empty text.
    const Json partial = Json::array({Json::object(
        {{"id", 7}, {"name", nullptr}, {"IMAGEID", "7"}, {"X", nullptr}, {"imageid", "7"}, {"x", nullptr}})});
    for (const char* path :
         {"simpleimage/fetchSimpleImageNew", "simpleimage/getSimpleImageData", "poi/fetchSimpleImagePoi"})
        server().handle(path, [partial](const auto&) { return Answer::ok(partial); });
    const auto diagrams = fetchList<EtyLocalRenderSimPic>(G::getSimPicMaps);
    ASSERT_EQ(diagrams.size(), 1u);
    EXPECT_EQ(diagrams[0]->picID, "7");
    EXPECT_EQ(diagrams[0]->picName, "");
    EXPECT_EQ(diagrams[0]->url, "");
    EXPECT_EQ(diagrams[0]->preImg, nullptr);
    const auto links = fetchList<EtyLocalRenderLink>(G::getSimPicDatas);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->mapid, "7");
    EXPECT_EQ(links[0]->coorX, "");
    EXPECT_EQ(links[0]->linkID, "");
    // A link from the base data has no colour yet and stands at 0, whereas a live state with an
    // unusable colour gets -1.
    EXPECT_EQ(links[0]->statisType, 0);
    const auto spots = fetchList<EtySimPicRoadRelation>(G::getPicRoadRelation);
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_EQ(spots[0]->imageid, "7");
    EXPECT_EQ(spots[0]->x, "");
    EXPECT_EQ(spots[0]->roadname, "");
}

TEST_F(DiagramDataEndpoints, OneDiagramsStatesAreAskedForByItsId) {
    struct Case {
        std::optional<std::string> picID;
        Calls calls;
        bool hasStates;
    };
    const auto diagrams = fetchList<EtyLocalRenderSimPic>(G::getSimPicMaps);
    ASSERT_FALSE(diagrams.empty());
    const Case cases[] = {
        {diagrams.front()->picID, {"completed", "finally"}, true},
        {"no such diagram", {"completed", "finally"}, false},
        {std::nullopt, {"failure", "finally"}, false},  // the city wants to know which diagram
    };
    for (const Case& c : cases) {
        auto diagram = std::make_shared<EtyLocalRenderSimPic>();
        diagram->picID = c.picID;
        CallbackLog log;
        G::getCurrentTrafficStatisWithPic(diagram, log.callbacks<SharedRecordList<EtyLocalRenderLink>>());
        ASSERT_TRUE(log.waitForEnd());
        EXPECT_EQ(log.calls(), c.calls);
        // For the case without an id, both sides are empty: the field is left out of the request,
        // which is still sent, and the refusal comes from the server.
        EXPECT_EQ(server().lastRequest()->field("imageid"), c.picID);
        if (log.calls().front() == "completed") {
            // An unknown diagram is no error; it completes with an empty list.
            EXPECT_EQ(log.result<SharedRecordList<EtyLocalRenderLink>>()->empty(), !c.hasStates);
        }
    }
}
