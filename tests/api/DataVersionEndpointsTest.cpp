// The versions of the offline data sets, against the sample city.
#include "api/GlobalDatas.h"
#include "model/EtyVerson.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::SampleCityTest;

namespace {

using G = GlobalDatas;
using VersionCall = std::function<void(RecordCallbacks<EtyVerson>)>;

// Ties an endpoint path to the client operation that must reach it, so that one loop can put each
// data set through the same checks. The path also serves as the label of a failed check.
struct VersionOperation {
    const char* path;
    VersionCall call;
};

const VersionOperation kOperations[] = {
    {"dataversion/getEPoliceDataVersion", G::getTrafficEyeFileVerson},
    {"dataversion/getCameraDataVersion", G::getCCTVFileVerson},
    {"dataversion/getRampDataVersion", G::getRampsFileVerson},
    {"dataversion/getSimpleimageVersion", G::getSimPicsFileVerson},
    {"dataversion/getSimpleimageDataVersion", G::getSimPicDatasFileVerson},
    {"dataversion/getBanklistDataVersion", G::getBanklistDataVersion},
    {"dataversion/getSimpleimagePOIVersion", G::getPicRoadRelationVerson},
};

class DataVersionEndpoints : public SampleCityTest {
protected:
    // Runs the operation, waits for its last callback and hands out the record it completed with,
    // or null when the first callback was not "completed". The checks are EXPECT because gtest's
    // ASSERT only works in functions that return void; callers therefore test the pointer
    // themselves.
    std::shared_ptr<EtyVerson> fetch(const VersionOperation& operation) {
        CallbackLog log;
        operation.call(log.callbacks<std::shared_ptr<EtyVerson>>());
        EXPECT_TRUE(log.waitForEnd()) << operation.path;
        EXPECT_EQ(log.calls(), (Calls{"completed", "finally"})) << operation.path;
        return log.calls().front() == "completed" ? log.result<std::shared_ptr<EtyVerson>>() : nullptr;
    }
};

}  // namespace

TEST_F(DataVersionEndpoints, EveryDataSetHasAVersionThatStaysTheSame) {
    for (const VersionOperation& operation : kOperations) {
        const auto first = fetch(operation);
        // Taken before the second fetch below, which would replace it as the last request.
        const auto sent = server().lastRequest();
        ASSERT_TRUE(first && sent) << operation.path;
        EXPECT_EQ(sent->path, operation.path);
        EXPECT_TRUE(sent->body.empty() && !sent->header("Content-Type")) << operation.path;
        EXPECT_FALSE(first->fileName.has_value()) << operation.path;
        ASSERT_TRUE(first->currentVerson.has_value()) << operation.path;
        EXPECT_FALSE(first->currentVerson->empty()) << operation.path;

        // A second start of the app must find nothing new, so a new city answers the same.
        sampleserver::registerSampleCity(server());
        EXPECT_EQ(fetch(operation)->currentVerson, first->currentVerson) << operation.path;
    }
}

TEST_F(DataVersionEndpoints, TheVersionIsAnOpaqueTextAsTheServerSentIt) {
    struct Case {
        Json data;
        std::optional<std::string> version;
    };
    // A number comes out as its text (12 gives "12"), and text keeps its outer spaces. A null, a
    // missing key and data that is no object still complete with a record, only without a version.
    const Case cases[] = {
        {Json::object({{"dataversion", 12}}), "12"},
        {Json::object({{"dataversion", " 2.0 beta "}}), " 2.0 beta "},
        {Json::object({{"dataversion", nullptr}}), std::nullopt},
        {Json::object({{"other", "1"}}), std::nullopt},
        {Json("20261212"), std::nullopt},  // not a record
    };
    for (const VersionOperation& operation : kOperations) {
        for (const Case& c : cases) {
            // The handler owns a copy of the data, so it does not depend on the case table. Each
            // pass replaces the path's handler before the fetch that is to meet it.
            server().handle(operation.path, [data = c.data](const auto&) { return Answer::ok(data); });
            const auto version = fetch(operation);
            ASSERT_NE(version, nullptr) << operation.path;
            EXPECT_EQ(version->currentVerson, c.version) << operation.path << " " << c.data.dump();
        }
    }
}
