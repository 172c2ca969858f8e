/*
 * Follows the run that fetches the missing source pictures of the local diagrams, from its start
 * through the downloads to one callback and the rewritten diagram file. The fixture's own server
 * hands out pictures and records requests, while the sample city plays the app's server and
 * refuses the diagram list. Pictures are decoded and the list is written on the background queue,
 * and the model is shared by the whole process. The tests therefore wait for a callback, then for
 * quiet, then for the queue, before they judge counts or files.
 */
#include "model/ArchivableRecords.h"
#include "model/EtyModal.h"
#include "model/PersisctencesData.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/QuietNetwork.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/DiagramPictures.h"
#include "tools/sample-server/SampleServer.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kDiagramFile = "kPersitencePathSimPicMaps.plist";

// The ready-made picture is 4 pixels wide and a served one 480, so the width tells later whether a
// picture was kept or fetched. An absent url and an empty one are separate cases.
std::shared_ptr<EtyLocalRenderSimPic> diagram(std::string id, std::optional<std::string> url,
                                              bool hasPicture = false) {
    auto pic = std::make_shared<EtyLocalRenderSimPic>();
    pic->picID = std::move(id);
    pic->url = std::move(url);
    if (hasPicture) pic->sourceImg = platform::Image::blank(4, 3);
    return pic;
}

constexpr const char* kDiagramList = "simpleimage/fetchSimpleImageNew";

class DiagramSourcesTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Needed before diagramsAfterRestart reads stored diagrams back from the file.
        registerArchivableRecords();
        EtyModal::resetSharedModalForNewRun();
        ASSERT_TRUE(server.start());
        // Answers with a proper image type but a body that is no picture, so the download succeeds
        // and the decoding fails.
        server.serveFile("/pictures/not-a-picture.png", platform::bytesOf("not a picture"), "image/png");
        // A failed run asks the app's server for the diagram list anew; here it refuses.
        testsupport::sampleCity().setFault(kDiagramList, sampleserver::Fault::Refused);
    }
    void TearDown() override {
        // The sample city is not part of this fixture, so a fault left on would reach later tests.
        testsupport::sampleCity().setFault(kDiagramList, sampleserver::Fault::None);
        server.stop();
        EtyModal::resetSharedModalForNewRun();
        AppTest::TearDown();
    }

    static EtyModal& modal() { return EtyModal::sharedModal(); }
    // Changes the model in memory only. The diagram file is not written by this, so a file found
    // later comes from a run.
    void setDiagrams(EtyLocalRenderSimPicList diagrams) {
        modal().setLocalSimpicPicMaps(std::make_shared<EtyLocalRenderSimPicList>(std::move(diagrams)));
    }
    // Starts a run that counts its callbacks.
    bool startRun() {
        // Returns whether the run was accepted. The callbacks hold a pointer to the fixture, so a
        // test should not end while an accepted run can still call them.
        return EtyModal::proccessLocalSimPicsWithCompleted([this] { ++completedCalls; },
                                                           [this] { ++failCalls; });
    }
    // Lets the list's last write reach the file, then starts the app over and reads the file back.
    static std::shared_ptr<EtyLocalRenderSimPicList> diagramsAfterRestart() {
        platform::BackgroundQueue::shared().waitUntilIdle();
        EtyModal::resetSharedModalForNewRun();
        return modal().localSimpicPicMaps();
    }
    std::string pictureUrl(const std::string& id) { return sampleserver::serveDiagramPicture(server, id); }

    sampleserver::SampleServer server;
    int completedCalls = 0;
    int failCalls = 0;
};

TEST_F(DiagramSourcesTest, MissingPicturesAreFetchedOnceAndKeptInTheDiagramFile) {
    // Diagram 1 already has its picture, so three diagrams lead to two requests.
    setDiagrams(
        {diagram("1", pictureUrl("1"), true), diagram("2", pictureUrl("2")), diagram("3", pictureUrl("3"))});
    ASSERT_TRUE(startRun());
    EXPECT_TRUE(modal().tempProccessSimPics);
    EXPECT_FALSE(startRun());  // refused while the run is on

    // Waiting for the sum lets a failure end the wait as well, so the counts below say which
    // callback came.
    ASSERT_TRUE(waitForMain([&] { return completedCalls + failCalls > 0; }));
    ASSERT_TRUE(testsupport::waitUntilQuiet());  // a second callback would have come by now
    EXPECT_EQ(completedCalls, 1);
    // The refused second start is silent: it adds neither a failure nor a second completion.
    EXPECT_EQ(failCalls, 0);
    EXPECT_FALSE(modal().tempProccessSimPics);
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_TRUE(EtyModal::checkIsAllSimPicHasSouceImg());

    const auto stored = diagramsAfterRestart();
    ASSERT_EQ(stored->size(), 3u);
    for (const auto& pic : *stored) {
        ASSERT_NE(pic->sourceImg, nullptr) << *pic->picID;
        // Width 4 shows that the picture diagram 1 started with was not replaced.
        EXPECT_EQ(pic->sourceImg->width(), pic->picID == "1" ? 4 : 480) << *pic->picID;
    }
}

// The files written into the app's documents while `run` runs, by name, as the system tells of them.
std::vector<std::string> filesWrittenDuring(const std::function<void()>& run) {
    // Non-blocking, so that the reading loop below ends once no events are left instead of waiting
    // for more.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The watch has to exist before the run starts, as earlier events are not reported. One flag
    // catches files written in place, the other those written under another name and then renamed,
    // which appear under their final name.
    EXPECT_GE(inotify_add_watch(watch, platform::AppHome::documents().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO),
              0);
    run();
    std::vector<std::string> written;
    // The events are read in place through inotify_event pointers, which requires the buffer to
    // have that type's alignment.
    alignas(inotify_event) char events[64 * 1024];
    for (ssize_t length; (length = read(watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len) written.emplace_back(event->name);
            // Events vary in length: a fixed header followed by len bytes holding the name and its
            // padding. Stepping by the header alone would land inside the name.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    return written;
}

// A long list (two thousand diagrams over four pictures): each picture is fetched once, and the list is
// written once, when the run ends, not again after every picture that arrives.
TEST_F(DiagramSourcesTest, ALongListFetchesEachPictureOnceAndIsWrittenOnceARun) {
    constexpr int kDiagrams = 2000;
    const std::string urls[] = {pictureUrl("0"), pictureUrl("1"), pictureUrl("2"), pictureUrl("3")};
    EtyLocalRenderSimPicList diagrams;
    // i % 4 spreads the list evenly, so each picture is shared by 500 diagrams.
    for (int i = 0; i < kDiagrams; ++i) diagrams.push_back(diagram(std::to_string(i), urls[i % 4]));
    setDiagrams(std::move(diagrams));
    const auto written = filesWrittenDuring([&] {
        // A failed ASSERT leaves only this lambda; the events are still read, the watch closed and
        // the expectations below checked.
        ASSERT_TRUE(startRun());
        ASSERT_TRUE(waitForMain([&] { return completedCalls + failCalls > 0; }));
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        // Has to happen inside the lambda, or the events could be read before the list is written.
        platform::BackgroundQueue::shared().waitUntilIdle();
    });
    EXPECT_EQ(completedCalls, 1);
    EXPECT_EQ(server.requests().size(), 4u);
    EXPECT_EQ(std::ranges::count(written, kDiagramFile), 1);
    EXPECT_TRUE(EtyModal::checkIsAllSimPicHasSouceImg());
}

TEST_F(DiagramSourcesTest, OneFailedDownloadFailsTheRunOnceAndKeepsTheOtherPicture) {
    // Four ways to fail: no such file, a body that does not decode, an empty url and no url.
    const std::optional<std::string> badUrls[] = {
        server.baseUrl() + "/pictures/no-such-diagram.png",
        server.baseUrl() + "/pictures/not-a-picture.png",
        "",
        std::nullopt,
    };
    for (const auto& bad : badUrls) {
        const std::string label = bad.value_or("(absent)");
        // Each round starts with a fresh model and zeroed counters, so nothing from the previous
        // url counts towards this one.
        EtyModal::resetSharedModalForNewRun();
        completedCalls = failCalls = 0;
        setDiagrams({diagram("good", pictureUrl("good")), diagram("bad", bad)});
        ASSERT_TRUE(startRun()) << label;
        ASSERT_TRUE(waitForMain([&] { return completedCalls + failCalls > 0; })) << label;
        ASSERT_TRUE(testsupport::waitUntilQuiet()) << label;  // a second callback would have come by now
        EXPECT_EQ(failCalls, 1) << label;
        EXPECT_EQ(completedCalls, 0) << label;
        EXPECT_FALSE(modal().tempProccessSimPics) << label;

        // Read back from the file, so a failed run must also have saved the picture it did get.
        const auto stored = diagramsAfterRestart();
        ASSERT_EQ(stored->size(), 2u) << label;
        EXPECT_NE((*stored)[0]->sourceImg, nullptr) << label;
        EXPECT_EQ((*stored)[1]->sourceImg, nullptr) << label;
    }
}

TEST_F(DiagramSourcesTest, ARunWithNothingToFetchCompletesAtOnceAndAnotherRunIsAccepted) {
    // Two ways of having nothing to fetch: no diagrams, or a diagram that has its picture. The
    // second one's url must never be asked for.
    const EtyLocalRenderSimPicList lists[] = {{}, {diagram("1", "http://127.0.0.1:1/unused.png", true)}};
    for (const auto& list : lists) {
        completedCalls = failCalls = 0;
        setDiagrams(list);
        ASSERT_TRUE(startRun());
        // The run is already over when startRun returns. The main loop is still run before
        // counting, in case the callback is waiting there.
        EXPECT_FALSE(modal().tempProccessSimPics);
        platform::RunLoop::main().runUntilIdle();
        EXPECT_EQ(completedCalls, 1);
        ASSERT_TRUE(startRun());
        platform::RunLoop::main().runUntilIdle();
        EXPECT_EQ(completedCalls, 2);
        EXPECT_EQ(failCalls, 0);
    }
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(server.requests().empty());
    // With no new picture there is nothing to save, so the file is not even created.
    EXPECT_FALSE(PersisctencesData::exists(kDiagramFile));
}

// The model is replaced while both downloads are out. With the background queue held, the test
// knows both answers have been delivered once it has run both pictures' decoding.
TEST_F(DiagramSourcesTest, AnswersThatArriveAfterTheModelWasReplacedChangeNothing) {
    setDiagrams({diagram("1", pictureUrl("1")), diagram("2", pictureUrl("2"))});
    auto& background = platform::BackgroundQueue::shared();
    // Set before the run starts, so that decoding waits until the test calls runPending.
    background.setManual(true);
    ASSERT_TRUE(startRun());
    EtyModal::resetSharedModalForNewRun();

    int decoded = 0;
    // runPending's results are added up because the two answers may arrive in separate turns of
    // the loop.
    ASSERT_TRUE(waitForMain([&] { return (decoded += background.runPending()) >= 2; }));
    // Gives whatever the decoding passed on to the main thread its chance to run before the
    // checks.
    platform::RunLoop::main().runUntilIdle();
    // The queue is shared, so it has to leave manual mode before other tests use it.
    background.setManual(false);
    background.waitUntilIdle();
    EXPECT_EQ(completedCalls + failCalls, 0);
    EXPECT_FALSE(modal().tempProccessSimPics);
    EXPECT_FALSE(PersisctencesData::exists(kDiagramFile));
}

TEST_F(DiagramSourcesTest, ReadinessChecks) {
    // On an empty list the two picture checks hold, as no diagram lacks anything. Readiness also
    // asks for at least one diagram.
    EXPECT_TRUE(EtyModal::checkIsAllSimPicHasSouceImg());
    EXPECT_TRUE(EtyModal::checkIsAllSimPicHasPreImg());
    EXPECT_FALSE(EtyModal::checkSimPicAlready());  // no diagrams at all

    setDiagrams({diagram("1", "u1", true), diagram("2", "u2")});
    // With a marker in place, the missing picture of diagram 2 is the one thing that keeps
    // readiness false.
    modal().localSimpicDatas()->push_back(std::make_shared<EtyLocalRenderLink>());
    EXPECT_FALSE(EtyModal::checkIsAllSimPicHasSouceImg());
    EXPECT_FALSE(EtyModal::checkSimPicAlready());

    (*modal().localSimpicPicMaps())[1]->sourceImg = platform::Image::blank(1, 1);
    EXPECT_TRUE(EtyModal::checkIsAllSimPicHasSouceImg());
    EXPECT_TRUE(EtyModal::checkSimPicAlready());
    // Previews are still missing although the line above reports ready, so readiness does not
    // depend on them.
    EXPECT_FALSE(EtyModal::checkIsAllSimPicHasPreImg());

    modal().localSimpicDatas()->clear();  // diagrams without link markers cannot be coloured
    EXPECT_FALSE(EtyModal::checkSimPicAlready());
}

}  // namespace
