// The gallery of server-made diagrams and the simple-image list, against the sample city.
#include "api/GlobalDatas.h"
#include "model/EtyServiceSimPic.h"
#include "model/EtySimplyPic.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

using platform::Json;
using sampleserver::Answer;
using sampleserver::Fault;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::fetchList;
using testsupport::runToEnd;
using testsupport::SampleCityTest;

namespace {

using G = GlobalDatas;

class DiagramGalleryEndpoints : public SampleCityTest {};

// The address a record holds before a refresh. Finding it unchanged afterwards shows that the
// refresh left the record alone.
const std::string kOldAddress = "http://127.0.0.1/old.jpg";

// Builds a record with a known name and address, so that any change a refresh makes can be seen.
// Only the id varies.
std::shared_ptr<EtyServiceSimPic> galleryDiagram(std::optional<std::string> id) {
    auto diagram = std::make_shared<EtyServiceSimPic>();
    diagram->imageid = std::move(id);
    diagram->imagename = "旧名";
    diagram->imagepath = kOldAddress;
    return diagram;
}

}  // namespace

TEST_F(DiagramGalleryEndpoints, TheCitysGalleryAndSimpleImagesShowTheSameServedPictures) {
    const auto gallery = fetchList<EtyServiceSimPic>(G::getServiceSimPic);
    const auto simple = fetchList<EtySimplyPic>(G::getAllSimpleImage);
    ASSERT_GE(gallery.size(), 3u);
    ASSERT_EQ(simple.size(), gallery.size());
    for (size_t i = 0; i < gallery.size(); ++i) {
        // Compared position by position, so the two lists must agree in order as well as in
        // content.
        EXPECT_EQ(simple[i]->picID, gallery[i]->imageid);
        EXPECT_TRUE(gallery[i]->modified.has_value());
    }
    const auto full = pictureAt(gallery.front()->imagepath.value_or(""));
    const auto thumbnail = pictureAt(gallery.front()->imagesmallpath.value_or(""));
    ASSERT_TRUE(full && thumbnail);
    EXPECT_LT(thumbnail->width(), full->width());

    CallbackLog newest = runToEnd<Json>([&](auto c) { G::getSimpleImageBySimpleImage(simple.back(), c); });
    EXPECT_EQ(server().lastRequest()->field("imageid"), simple.back()->picID);
    // The last diagram is asked for, so an answer that ignored the id and gave the first one would
    // fail.
    EXPECT_EQ(newest.result<Json>()["imageid"], Json(*simple.back()->picID));
}

// The gallery keeps values as they came, the simple-image list reads them null-safe, and the
// picture operation hands its last record on whole.
TEST_F(DiagramGalleryEndpoints, EachListReadsItsRecordsByItsOwnRule) {
    // The first record has explicit nulls and a numeric id, the second lacks keys entirely. Both
    // forms of absence are thus covered for each list.
    const Json records = Json::array({Json::object({{"imageid", 5},
                                                    {"imagename", nullptr},
                                                    {"imagepath", "http://127.0.0.1/a.jpg"},
                                                    {"imagesmallpath", nullptr}}),
                                      Json::object({{"imageid", "6"}, {"modified", "2026-12-12 08:00:00"}})});
    for (const char* path : {"simpleimage/fetchAllSJGTSimpleImage", "simpleimage/fetchAllSimpleImage",
                             "simpleimage/fetchLatestURLByID"})
        server().handle(path, [records](const auto&) { return Answer::ok(records); });

    const auto gallery = fetchList<EtyServiceSimPic>(G::getServiceSimPic);
    ASSERT_EQ(gallery.size(), 2u);
    // A numeric id is turned into text, but the null name beside it stays absent.
    EXPECT_EQ(gallery[0]->imageid, "5");
    EXPECT_FALSE(gallery[0]->imagename.has_value());
    EXPECT_FALSE(gallery[0]->imagesmallpath.has_value());
    EXPECT_FALSE(gallery[0]->modified.has_value());
    EXPECT_EQ(gallery[1]->modified, "2026-12-12 08:00:00");

    const auto simple = fetchList<EtySimplyPic>(G::getAllSimpleImage);
    ASSERT_EQ(simple.size(), 2u);
    // Here null gives empty text, and so does the missing address of the second record below.
    EXPECT_EQ(simple[0]->picName, "");
    EXPECT_EQ(simple[0]->picSmallUrl, "");
    EXPECT_EQ(simple[1]->picUrl, "");

    const auto picture = EtySimplyPic::createNew(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    const CallbackLog newest = runToEnd<Json>([&](auto c) { G::getSimpleImageBySimpleImage(picture, c); });
    // Two records came and the second is handed on unchanged. Without an id in the picture the
    // request is still sent, just without the field.
    EXPECT_EQ(newest.result<Json>(), records[1]);
    EXPECT_FALSE(server().lastRequest()->field("imageid").has_value());
}

TEST_F(DiagramGalleryEndpoints, ARefreshPutsTheNewestAddressIntoTheRecordOrLeavesItAlone) {
    const std::optional<std::string> id = fetchList<EtyServiceSimPic>(G::getServiceSimPic).front()->imageid;
    const std::string& old = kOldAddress;
    // A marker, not an address: the city's real address is not known beforehand, so rows with this
    // value are checked by loading the picture.
    const std::string served = "(a picture the city serves)";
    struct Case {
        const char* label;
        std::optional<Answer> answer;  // nothing: the sample city's own
        std::optional<std::string> imageid;
        Calls calls;
        Json msg;
        std::optional<std::string> imagepath;
    };
    const Calls completed{"completed", "finally"}, failed{"failure", "finally"};
    // Success needs a list whose first entry is a record. With two records the first wins, unlike
    // the simple-image operation above, which takes the last. A record without an address still
    // completes and clears the old one, while the failing rows keep it. The message is null unless
    // the server sent one.
    const Case cases[] = {
        {"the city's newest", std::nullopt, id, completed, Json(), served},
        {"a diagram the city lacks", std::nullopt, "99", failed, Json(), old},
        {"no id to ask for", std::nullopt, std::nullopt, failed, Json("缺少简图编号"), old},
        {"first of two",
         Answer::ok(Json::array({Json::object({{"imagepath", "http://127.0.0.1/new.jpg"}}),
                                 Json::object({{"imagepath", "http://127.0.0.1/later.jpg"}})})),
         id, completed, Json(), "http://127.0.0.1/new.jpg"},
        {"a record without an address", Answer::ok(Json::array({Json::object()})), id, completed, Json(),
         std::nullopt},
        {"an empty list", Answer::ok(Json::array()), id, failed, Json(), old},
        {"a list of no record", Answer::ok(Json::array({"x"})), id, failed, Json(), old},
        {"no data", Answer::withEnvelope(Json::object({{"status", "OK"}})), id, failed, Json(), old},
        {"data not a list", Answer::ok(Json::object({{"imagepath", "x"}})), id, failed, Json(), old},
        {"refused", Answer::refused("无此简图"), id, failed, Json("无此简图"), old},
    };
    for (const Case& c : cases) {
        // Puts the city's own handlers back, so that a row without an answer is not served the
        // canned one of an earlier row.
        sampleserver::registerSampleCity(server());
        if (c.answer)
            server().handle("simpleimage/fetchSJGTLatestURLByID", [a = *c.answer](const auto&) { return a; });
        const auto diagram = galleryDiagram(c.imageid);
        const CallbackLog log = runToEnd<std::shared_ptr<EtyServiceSimPic>>(
            [&](auto cb) { G::fetchSJGTLatestURLByEty(diagram, cb); });
        EXPECT_EQ(log.calls(), c.calls) << c.label;
        EXPECT_EQ(log.msg(), c.msg) << c.label;
        EXPECT_EQ(server().lastRequest()->field("imageid"), c.imageid) << c.label;
        if (log.calls().front() == "completed") {
            // Compares pointers: the caller gets back the very record it passed in, updated in
            // place, not a copy.
            EXPECT_EQ(log.result<std::shared_ptr<EtyServiceSimPic>>(), diagram) << c.label;
        }
        // Checked in all rows, since a refresh may touch the address and nothing else it was
        // given.
        EXPECT_EQ(diagram->imagename, "旧名") << c.label;
        if (c.imagepath == served) {
            EXPECT_NE(pictureAt(diagram->imagepath.value_or("")), nullptr) << c.label;
        } else {
            // Covers the untouched old address, the new one from the first record, and the absent
            // one, where both sides are empty.
            EXPECT_EQ(diagram->imagepath, c.imagepath) << c.label;
        }
    }
}
