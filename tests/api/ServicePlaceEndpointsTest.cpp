// Service places, convenience points, the captcha and the towed-vehicle query it guards, against the
// sample city.
#include "api/APIClient.h"
#include "api/GlobalDatas.h"
#include "model/EtyBanShiDaDui.h"
#include "model/EtyBanShiJJTC.h"
#include "model/EtyBanShiKuaiPei.h"
#include "model/EtyBanShiZhongDui.h"
#include "model/EtyBianmin.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/TowQueryHandlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

using platform::Json;
using sampleserver::Answer;
using sampleserver::Fault;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::runToEnd;
using testsupport::SampleCityTest;

namespace {

using Places = std::vector<std::shared_ptr<EtyBanShiPlace>>;

// Turns the callback interface into plain return values. The list helpers go through GlobalDatas,
// while queryTow() posts through an APIClient directly.
class ServicePlaceEndpoints : public SampleCityTest {
protected:
    // The places one list operation completes with, whatever its record class.
    template <class T, class Call>
    static Places places(Call operation) {
        const CallbackLog log = runToEnd<SharedRecordList<T>>(operation);
        // A failure also comes back as an empty list, so a caller that has to tell it from an
        // empty answer must use runToEnd() itself.
        if (log.calls() != Calls{"completed", "finally"}) return {};
        const auto& list = log.result<SharedRecordList<T>>();
        // The copy turns pointers to T into pointers to the common base, which lets lists of
        // different record classes share one type.
        return Places(list->begin(), list->end());
    }
    static std::shared_ptr<EtyBianmin> firstPointOf(int kind) {
        // The list pointer is taken by value because the log it comes from is a temporary that is
        // gone after this statement.
        const auto points = runToEnd<SharedRecordList<EtyBianmin>>([&](auto c) {
                                GlobalDatas::getBianMinWithType(kind, c);
                            }).result<SharedRecordList<EtyBianmin>>();
        return points->empty() ? nullptr : points->front();
    }
    // The tow query as its screen posts it, on a client of its own; the parsed answer.
    static Json queryTow(const std::string& plate, const char* type, const std::string& captcha) {
        // A new client for each query does not lose the captcha session, since the cookies live in
        // the shared HttpTransport.
        const auto client = APIClient::initWithBaseURL(server().baseUrl() + "/QTLNKAPIServer/");
        Json answer;
        bool ended = false;
        // Both callbacks write to locals by reference, which is why the function waits for one of
        // them before returning. After a failure the answer stays a default Json.
        client->post(
            "index.php?/tuoche/query",
            platform::FormFields{{"hphm", plate}, {"hpzl", type}, {"captcha", captcha}},
            [&](Json parsed) {
                answer = std::move(parsed);
                ended = true;
            },
            [&](APIClient::Failure, const std::string&) { ended = true; });
        // An EXPECT rather than an ASSERT, because a fatal assertion can only be used in a
        // function that returns void.
        EXPECT_TRUE(waitForMain([&] { return ended; }));
        return answer;
    }
};

bool isDistrict(const Json& region) {
    const std::string* name = region.asString();
    // A value that is not text gives a null pointer and counts as no district. The match must be
    // exactly one, so a district listed twice in the city map would fail too.
    return name && std::ranges::count(sampleserver::cityMap().districts, *name) == 1;
}

}  // namespace

TEST_F(ServicePlaceEndpoints, EveryPlaceListCompletesWithTheCitysPlaces) {
    using G = GlobalDatas;
    struct Case {
        const char* path;
        std::function<Places()> fetch;
    };
    // Four of these lists share the record class EtyBanShiJJTC, so a mix-up between them would not
    // show in the types; the path check in the loop catches it.
    const Case cases[] = {
        {"poi/fetchDadui", [] { return places<EtyBanShiDaDui>([](auto c) { G::getDaDui(c); }); }},
        {"poi/fetchALLZhongdui",
         [] { return places<EtyBanShiZhongDui>([](auto c) { G::getAllZhongDui(c); }); }},
        {"poi/fetchKuaipei", [] { return places<EtyBanShiKuaiPei>([](auto c) { G::getKuaiPei(c); }); }},
        {"poi/fetchStop", [] { return places<EtyBanShiJJTC>([](auto c) { G::getJJTC(c); }); }},
        {"poi/fetchHospital", [] { return places<EtyBanShiJJTC>([](auto c) { G::getTJYY(c); }); }},
        {"poi/fetchJkkc", [] { return places<EtyBanShiJJTC>([](auto c) { G::getJKKC(c); }); }},
        {"poi/fetchCgs", [] { return places<EtyBanShiJJTC>([](auto c) { G::getCGS(c); }); }},
    };
    std::vector<Json> ids;
    for (const Case& c : cases) {
        const Places list = c.fetch();
        ASSERT_FALSE(list.empty()) << c.path;
        // The server keeps the last request, so this has to be read before the next fetch.
        EXPECT_EQ(server().lastRequest()->path, c.path);
        EXPECT_TRUE(server().lastRequest()->fields.empty()) << c.path;
        for (const auto& place : list) {
            EXPECT_TRUE(isDistrict(place->region)) << c.path;
            for (const Json* text :
                 {&place->address, &place->name, &place->phone, &place->postcode, &place->latitude})
                EXPECT_TRUE(text->isString() && !text->asString()->empty()) << c.path;
            ids.push_back(place->etyid);
        }
    }
    // Ids are Json values, so they are ordered by their dumped text. Sorting brings equal ids side
    // by side, as adjacent_find needs: 3, 7, 3 becomes 3, 3, 7 and the pair is found.
    std::ranges::sort(ids, {}, [](const Json& id) { return id.dump(); });
    EXPECT_EQ(std::ranges::adjacent_find(ids), ids.end());  // one id per place across all lists
}

TEST_F(ServicePlaceEndpoints, ABrigadeAsksForItsOwnSquadrons) {
    const Places brigades = places<EtyBanShiDaDui>([](auto c) { GlobalDatas::getDaDui(c); });
    ASSERT_FALSE(brigades.empty());
    // The cast down is valid because places() filled this list from EtyBanShiDaDui records. The
    // concrete class is needed to ask for the squadrons.
    const auto brigade = std::static_pointer_cast<EtyBanShiDaDui>(brigades.back());
    const Places squadrons =
        places<EtyBanShiZhongDui>([&](auto c) { GlobalDatas::getZhongDuiWithEty(brigade, c); });
    EXPECT_EQ(server().lastRequest()->field("dadui"), *brigade->name.asString());
    ASSERT_EQ(squadrons.size(), 2u);
    for (const auto& squadron : squadrons) EXPECT_EQ(squadron->region, brigade->region);

    // A default brigade has no name, so the field is left out instead of being sent empty, and the
    // request fails. runToEnd() is used directly because places() would hide that failure behind
    // an empty list.
    const CallbackLog nameless = runToEnd<SharedRecordList<EtyBanShiZhongDui>>(
        [](auto c) { GlobalDatas::getZhongDuiWithEty(std::make_shared<EtyBanShiDaDui>(), c); });
    EXPECT_FALSE(server().lastRequest()->field("dadui").has_value());
    EXPECT_EQ(nameless.calls(), (Calls{"failure", "finally"}));
}

TEST_F(ServicePlaceEndpoints, ConveniencePointsComeByKind) {
    struct Case {
        int kind;
        bool hasPoints;
    };
    // Kind 405 covers the empty list, for which firstPointOf() gives nullptr instead of calling
    // front().
    for (const Case c :
         {Case{401, true}, Case{402, true}, Case{403, true}, Case{404, true}, Case{405, false}}) {
        const auto point = firstPointOf(c.kind);
        EXPECT_EQ(server().lastRequest()->field("poitype"), std::to_string(c.kind));
        EXPECT_EQ(point != nullptr, c.hasPoints) << c.kind;
        if (point) {
            EXPECT_FALSE(point->phone.asString()->empty()) << c.kind;
        }
    }
    // Different kinds must lead to different points, which would fail if the kind were sent but
    // had no effect on the answer.
    EXPECT_NE(firstPointOf(401)->name, firstPointOf(404)->name);
}

TEST_F(ServicePlaceEndpoints, PlacesKeepWhatCameWhileConveniencePointsReadNullSafe) {
    const Json record = Json::object({{"id", "9"}, {"phone", nullptr}, {"name", 12}});
    // Both paths get the same answer, so any difference below comes from how each record class
    // reads it. The handler captures the record by copy because it runs later, when a request
    // arrives.
    for (const char* path : {"poi/fetchStop", "poi/fetchBianmin"})
        server().handle(path, [record](const auto&) {
            return Answer::ok(Json::array({record, Json("no place")}));
        });

    const Places parks = places<EtyBanShiJJTC>([](auto c) { GlobalDatas::getJJTC(c); });
    // The bare text in the array is no record and is skipped, leaving one place out of two
    // entries.
    ASSERT_EQ(parks.size(), 1u);
    // Places keep null and a missing key apart: phone came as null, postcode did not come at all.
    // The number 12 also stays a number.
    EXPECT_TRUE(parks.front()->phone.isNull());
    EXPECT_TRUE(parks.front()->postcode.isAbsent());
    EXPECT_EQ(parks.front()->name, Json(12));

    const auto point = firstPointOf(401);
    ASSERT_NE(point, nullptr);
    // For a convenience point both the null phone and the missing address become empty text, and
    // the numbers are turned into text: 12 is read as "12".
    EXPECT_EQ(point->phone, Json(""));
    EXPECT_EQ(point->address, Json(""));
    EXPECT_EQ(point->name, Json("12"));
    EXPECT_EQ(point->idString, Json("9"));
}

TEST_F(ServicePlaceEndpoints, OnlyTheCaptchaTakesOkInAnyLetterCase) {
    const CallbackLog captcha =
        runToEnd<std::shared_ptr<platform::Image>>([](auto c) { GlobalDatas::fetchYanZhengMa(c); });
    EXPECT_EQ(captcha.calls(), (Calls{"completed", "finally"}));  // the city writes "ok"
    const auto& picture = captcha.result<std::shared_ptr<platform::Image>>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 120);

    // The spelling of the status that the captcha accepts makes a place list fail, so the lenient
    // comparison must not spread to the other operations.
    server().setFault("poi/fetchHospital", Fault::LowerCaseOk);
    const CallbackLog hospitals =
        runToEnd<SharedRecordList<EtyBanShiJJTC>>([](auto c) { GlobalDatas::getTJYY(c); });
    EXPECT_EQ(hospitals.calls(), (Calls{"failure", "finally"}));

    // Three images that cannot be shown: a text that is not Base64, a text in Base64 form that
    // holds no picture, and a value that is not text.
    for (const Json& image : {Json("@@ not Base64 @@"), Json("aGVsbG8="), Json(42)}) {
        server().handle("tuoche/fetchCaptchaImage", [image](const auto&) {
            return Answer::withEnvelope(
                Json::object({{"status", "Ok"}, {"data", Json::object({{"image", image}})}}));
        });
        const CallbackLog broken =
            runToEnd<std::shared_ptr<platform::Image>>([](auto c) { GlobalDatas::fetchYanZhengMa(c); });
        // An unreadable picture still completes, with nullptr and without a failure, so whoever
        // takes the result has to check it.
        EXPECT_EQ(broken.calls(), (Calls{"completed", "finally"})) << image.dump();
        EXPECT_EQ(broken.result<std::shared_ptr<platform::Image>>(), nullptr) << image.dump();
    }
}

// The tow query pairs with the captcha through the cookie the captcha answer set.
TEST_F(ServicePlaceEndpoints, TheTowQueryNeedsTheCaptchaOfItsOwnSession) {
    const sampleserver::TowedPlate towed = sampleserver::towedPlates().front();
    ASSERT_TRUE(towed.number.starts_with(sampleserver::cityMap().platePrefix));
    // The cookie store is shared by the whole process, so a session left from an earlier request
    // must go first. Without a session the query is refused as expired, whatever text is sent.
    platform::HttpTransport::shared().clearCookies();
    EXPECT_EQ(queryTow(towed.number, towed.type.c_str(), "ABCD")["msg"],
              Json("验证码已失效，请点击图片刷新"));

    runToEnd<std::shared_ptr<platform::Image>>([](auto c) { GlobalDatas::fetchYanZhengMa(c); });
    // Now a session exists and only the text is wrong, which gives a different message from the
    // one above.
    EXPECT_EQ(queryTow(towed.number, towed.type.c_str(), "")["msg"], Json("验证码错误"));
    // The cookie is read from the tow query just posted, because that request sent it back to the
    // server.
    const auto session = server().lastRequest()->cookie(sampleserver::kCaptchaCookie);
    ASSERT_TRUE(session);
    std::string typed = sampleserver::captchaTextFor(*session);
    // Lower case shows that the typed text is compared without regard to letter case: "ABCD" could
    // be typed as "abcd".
    std::ranges::transform(typed, typed.begin(), [](char c) { return char(std::tolower(c)); });

    struct Case {
        std::string plate;
        const char* type;
        size_t records;
    };
    // Each case sends the same typed text, so the captcha must outlast both the wrong attempt
    // above and the successful queries before it.
    const Case cases[] = {
        {towed.number, towed.type.c_str(), 2},  // the city's first towed plate was towed twice
        {towed.number, "99", 0},                // the same number on another kind of plate
        {sampleserver::cityMap().platePrefix + "00000", "02", 0},
    };
    for (const Case& c : cases) {
        const Json answer = queryTow(c.plate, c.type, typed);
        // Finding nothing is not an error: the status is still ok and data is an empty array, so
        // the loop over the records is simply not entered.
        EXPECT_EQ(answer["status"], Json("ok")) << c.plate << " " << c.type;
        ASSERT_TRUE(answer["data"].isArray()) << c.plate << " " << c.type;
        EXPECT_EQ(answer["data"].size(), c.records) << c.plate << " " << c.type;
        for (const Json& record : answer["data"].items()) {
            EXPECT_EQ(record["hphm"], Json(towed.number));
            EXPECT_EQ(record["hpzl"], Json(towed.type));
            for (const char* key : {"pic", "stopaddress", "voilation", "wfdz", "wfsj", "zfdw", "zfsj"})
                EXPECT_TRUE(record[key].isString()) << key;
        }
    }

    // Fetching again replaces the text the server expects, so what was accepted a moment ago is
    // now wrong. This has to come after the cases, which need the first picture.
    runToEnd<std::shared_ptr<platform::Image>>([](auto c) { GlobalDatas::fetchYanZhengMa(c); });
    EXPECT_EQ(queryTow(towed.number, towed.type.c_str(), typed)["msg"], Json("验证码错误"));  // a new picture
}
