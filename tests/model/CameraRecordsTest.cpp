/*
 * These tests pin down how camera, enforcement camera, ramp and route records are stored and read
 * back: which texts are archived, under which keys, and what is left out. Tables pair members with
 * keys for the shared archive helpers, while round trips and hand-built records cover what is not
 * a plain text, above all a route's camera list. The remaining tests check constructors, the speed
 * limit read from a remark, and that lists share their cameras instead of copying them.
 */
#include "model/EtyCCTV.h"
#include "model/EtyMyRoute.h"
#include "model/EtyRamp.h"
#include "model/EtyRegion.h"
#include "model/EtyRoad.h"
#include "model/EtyTrafficEyes.h"
#include "tests/model/RecordArchiveTesting.h"
#include "tests/support/AppTestFixture.h"

using namespace recordtesting;
using platform::ArchiveValue;

namespace {

class CameraRecords : public testsupport::AppTest {
protected:
    // Registration is done before any test body runs, so the archived classes are known by the
    // time a record is read.
    void SetUp() override {
        AppTest::SetUp();
        EtyCCTV::registerArchiveClass();
        EtyTrafficEyes::registerArchiveClass();
        EtyRamp::registerArchiveClass();
        EtyMyRoute::registerArchiveClass();
    }
    // One path serves all the reads and writes of a test, so a second round trip replaces the file
    // of the first.
    std::filesystem::path file() const { return home() / "records.plist"; }
};

// A null key marks a text that is not archived, so it is lost on a round trip. Keys do not always
// follow the member's name: cctcSmallURL is stored under "kCodingcctvSmallUrl". Changing a key
// would leave the text in already stored files unread.
const TextKey<EtyCCTV> kCameraTexts[] = {
    {&EtyCCTV::roadName, "kCodingroadName"},
    {&EtyCCTV::cctvName, "kCodingcctvName"},
    {&EtyCCTV::cctvID, "kCodingcctvID"},
    {&EtyCCTV::cctvURL, "kCodingcctvUrl"},
    {&EtyCCTV::cctvURL2, nullptr},
    {&EtyCCTV::cctvURL3, nullptr},
    {&EtyCCTV::modified, nullptr},
    {&EtyCCTV::cctcSmallURL, "kCodingcctvSmallUrl"},
    {&EtyCCTV::routeSeq, nullptr},
    {&EtyCCTV::x, "kCodingX"},
    {&EtyCCTV::y, "kCodingY"},
};

// Every text listed here is archived. The keys must match letter for letter,
// "kCodingTrafficEtyType" included.
const TextKey<EtyTrafficEyes> kEnforcementCameraTexts[] = {
    {&EtyTrafficEyes::roadName, "kCodingroadName"},
    {&EtyTrafficEyes::trafficEyeName, "kCodingTrafficEyeName"},
    {&EtyTrafficEyes::trafficEyeID, "kCodingTrafficEyeID"},
    {&EtyTrafficEyes::x, "kCodingX"},
    {&EtyTrafficEyes::y, "kCodingY"},
    {&EtyTrafficEyes::remark, "kCodingRemark"},
    {&EtyTrafficEyes::imgPath, "kCodingImgPath"},
    {&EtyTrafficEyes::region, "kCodingRegion"},
    {&EtyTrafficEyes::trafficEyeType, "kCodingTrafficEtyType"},
};

// A ramp's name goes under "kCodingName", not the "kCodingroadName" that the camera records use
// for their road.
const TextKey<EtyRamp> kRampTexts[] = {
    {&EtyRamp::name, "kCodingName"},
    {&EtyRamp::poiid, "kCodingPoiID"},
    {&EtyRamp::x, "kCodingX"},
    {&EtyRamp::y, "kCodingY"},
};

// The route's camera list is not a text, so it has no row here; its key, "kCodingmyRouteCCTVEtys",
// is exercised by the tests on raw records.
const TextKey<EtyMyRoute> kRouteTexts[] = {
    {&EtyMyRoute::myRouteName, "kCodingmyRouteName"},
    {&EtyMyRoute::myRouteID, "kCodingmyRouteID"},
};

// Only the id, the name made from it and the route position vary: camera("c1", "2") is named "名c1"
// and has routeSeq "2". The other fields are the same for every camera.
std::shared_ptr<EtyCCTV> camera(const std::string& id, const std::string& seq) {
    return EtyCCTV::createNew("路", "名" + id, id, "full", "small", "120.1", "30.2", seq);
}

// Keeps the ids optional, so a camera without one shows up as an empty entry instead of vanishing
// from the comparison.
std::vector<std::optional<std::string>> idsOf(const EtyCCTVList& cameras) {
    std::vector<std::optional<std::string>> ids;
    for (const auto& c : cameras) ids.push_back(c->cctvID);
    return ids;
}

}  // namespace

TEST_F(CameraRecords, KeepExactlyTheirArchivedTextsUnderTheirKeys) {
    expectTextsArchivedUnderKeys<EtyCCTV>(file(), "EtyCCTV", kCameraTexts);
    expectTextsArchivedUnderKeys<EtyTrafficEyes>(file(), "EtyTrafficEyes", kEnforcementCameraTexts);
    expectTextsArchivedUnderKeys<EtyRamp>(file(), "EtyRamp", kRampTexts);
    expectTextsArchivedUnderKeys<EtyMyRoute>(file(), "EtyMyRoute", kRouteTexts);
}

TEST_F(CameraRecords, ACameraComesBackWithoutItsAttachedObjectAndPicture) {
    const auto original = camera("c1", "1");
    // Both members are filled first; otherwise their absence after the round trip would prove
    // nothing.
    original->attachBringAnObj = 42;
    original->tempGetImg = platform::Image::blank(2, 2);

    const auto back = roundTrip(file(), original);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cctvID, "c1");
    EXPECT_FALSE(back->attachBringAnObj.has_value());
    EXPECT_FALSE(back->tempGetImg);
}

TEST_F(CameraRecords, ARouteComesBackWithItsCamerasInOrderWithoutRoutePositions) {
    const auto route = EtyMyRoute::createNew("上班", "7");
    // The ids run against their sort order, so a list sorted by id on the way would be noticed.
    route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>(EtyCCTVList{camera("c3", "1"), camera("c1", "2")});

    const auto back = roundTrip(file(), route);
    ASSERT_TRUE(back && back->myRouteCCTVEtys);
    EXPECT_EQ(idsOf(*back->myRouteCCTVEtys), (std::vector<std::optional<std::string>>{"c3", "c1"}));
    for (const auto& c : *back->myRouteCCTVEtys) {
        EXPECT_EQ(c->cctvURL, "full");
        // The position is not archived; the order of the list alone carries it, and whoever needs
        // routeSeq after loading has to set it again.
        EXPECT_EQ(c->routeSeq, std::nullopt);
    }
}

TEST_F(CameraRecords, ARouteKeepsAnAbsentCameraListApartFromAnEmptyOne) {
    const auto route = EtyMyRoute::createNew("上班", "7");
    EXPECT_FALSE(route->myRouteCCTVEtys);
    const auto back = roundTrip(file(), route);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->myRouteCCTVEtys);

    // An absent list is a null pointer and an empty one a pointer to no cameras. Code that reads a
    // route must therefore check the pointer before looking at the size.
    route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>();
    const auto emptyBack = roundTrip(file(), route);
    ASSERT_TRUE(emptyBack && emptyBack->myRouteCCTVEtys);
    EXPECT_TRUE(emptyBack->myRouteCCTVEtys->empty());
}

TEST_F(CameraRecords, ARouteFileWithStrangersInItsCameraListKeepsOnlyTheCameras) {
    const auto ramp = std::make_shared<EtyRamp>();
    // The raw record can hold what a route's typed list cannot: a ramp and a bare text between two
    // cameras. Both are skipped, and "c2" is not taken for a camera id, which leaves c1 and c3 in
    // their order.
    const auto list = ArchiveValue::list({ArchiveValue(camera("c1", "1")), ArchiveValue(ramp),
                                          ArchiveValue("c2"), ArchiveValue(camera("c3", "2"))});
    const auto route = readRaw<EtyMyRoute>(file(), "EtyMyRoute", {{"kCodingmyRouteCCTVEtys", list}});
    ASSERT_TRUE(route && route->myRouteCCTVEtys);
    EXPECT_EQ(idsOf(*route->myRouteCCTVEtys), (std::vector<std::optional<std::string>>{"c1", "c3"}));

    // A text where the list belongs gives an absent list, not an empty one, and the rest of the
    // route is still read.
    const auto notAList = readRaw<EtyMyRoute>(file(), "EtyMyRoute", {{"kCodingmyRouteCCTVEtys", "c1"}});
    ASSERT_TRUE(notAList);
    EXPECT_FALSE(notAList->myRouteCCTVEtys);
}

TEST_F(CameraRecords, ConstructorsFillTheirFieldsInArgumentOrder) {
    const auto plain = EtyCCTV::createNew("road", "name", "id", "full", "small", "x", "y");
    // Each argument has its own value, so two swapped fields would break the comparison.
    const std::optional<std::string> expected[] = {"road", "name", "id", "full", "small", "x", "y"};
    const std::optional<std::string> actual[] = {plain->roadName, plain->cctvName,     plain->cctvID,
                                                 plain->cctvURL,  plain->cctcSmallURL, plain->x,
                                                 plain->y};
    EXPECT_TRUE(std::ranges::equal(actual, expected));
    // Left out of the call, the route position stays absent instead of becoming an empty text.
    EXPECT_EQ(plain->routeSeq, std::nullopt);
    EXPECT_EQ(camera("c1", "3")->routeSeq, "3");

    const auto route = EtyMyRoute::createNew("name", "id");
    EXPECT_EQ(route->myRouteName, "name");
    EXPECT_EQ(route->myRouteID, "id");
    EXPECT_EQ(EtyRoad::createNew("road")->roadName, "road");
    EXPECT_EQ(EtyRoad::createNew("road")->roadID, std::nullopt);
    EXPECT_EQ(EtyRegion::createNew("region")->regionName, "region");
}

TEST(EnforcementCamera, SpeedLimitIsTheRemarkBeforeTheFirstBar) {
    struct Case {
        std::optional<std::string> remark;
        std::optional<std::string> limit;
    };
    // Without a bar the whole remark is the limit, so "80" gives "80". A bar at the start gives an
    // empty text, while an absent remark gives an absent limit; callers have to handle both.
    const Case cases[] = {
        {"60|区间测速", "60"},        {"60|70|80", "60"}, {"80", "80"}, {"|60", ""}, {"", ""}, {"|", ""},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [remark, limit] : cases) {
        EtyTrafficEyes eyes;
        eyes.remark = remark;
        EXPECT_EQ(eyes.getLimitSpeed(), limit) << remark.value_or("(absent)");
    }
}

TEST(CameraSharing, OneCameraInSeveralListsShowsAChangeThroughEach) {
    const auto shared = EtyCCTV::createNew("road", "name", "id", "full", "small", "x", "y");
    const auto route = EtyMyRoute::createNew("上班", "7");
    route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>(EtyCCTVList{shared});
    // The list is const, but its elements are pointers, so the camera behind them can still be
    // changed. Copying the pointer into both lists is what makes a change through one visible
    // through the other.
    const EtyCCTVList favourites{shared};

    favourites.front()->tempGetImg = platform::Image::blank(1, 1);
    favourites.front()->cctvURL = "newer";
    EXPECT_EQ(route->myRouteCCTVEtys->front()->tempGetImg, favourites.front()->tempGetImg);
    EXPECT_EQ(route->myRouteCCTVEtys->front()->cctvURL, "newer");
}
