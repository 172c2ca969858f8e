// The report screen and its traffic form, driven through taps, typing and the picker against the sample
// city: what the user sees and what the city files.
#include "events/HomeReportItemView.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/controls/Label.h"
#include "tests/events/ReportScreenFixture.h"
#include "ui/ComTab2.h"
#include "ui/PageScrollView.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using platform::Json;
using reporttest::kNamedPlace;
using reporttest::kUnnamedPlace;
using sampleserver::Fault;

namespace {

// Shortens the steps the tests share. The asserts in send() end only send() itself when they fail,
// so the calling test runs on and its own checks still count.
class TrafficReportTest : public reporttest::ReportScreenTest {
protected:
    // A report ready to send: the tile, a text and one photo.
    void fillReport(const char* tile, const std::string& text) {
        // Fills only the first photo slot; a test that needs a second photo adds it afterwards.
        tapText(tile);
        typeInto(*trafficForm().tf, text);
        pickPhoto(trafficForm(), *trafficForm().imgV1, photoFile(800, 600));
    }
    // Waits for the outcome the user sees and then until the traffic is quiet, so that the
    // requests can be counted afterwards.
    void send() {
        ASSERT_TRUE(tap(*trafficForm().btnSend));
        ASSERT_TRUE(waitForOutcome());
        ASSERT_TRUE(testsupport::waitUntilQuiet());
    }
    // Counts the upload requests that were made, whether or not the city accepted them.
    static size_t reportsSent() { return requestsTo("userupload/uploadCongestionReport").size(); }
};

}  // namespace

TEST_F(TrafficReportTest, OpensOnTheTrafficTabAndTheTitleFollowsThePage) {
    auto screen = openReports();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->titleString(), "路况报料");
    EXPECT_EQ(screen->tab->currentIndex(), 0);
    ItemReportNewView& form = trafficForm();
    ASSERT_TRUE(form.currentChoosenItem);
    EXPECT_EQ(form.currentChoosenItem->attachTitle, "行车缓慢");
    // The chosen tile is the one with the half-opaque overlay. Without a tap that is the first,
    // and no other may be dimmed with it.
    for (const auto& item : form.items) {
        ASSERT_TRUE(item);
        EXPECT_DOUBLE_EQ(item->blackOverLayView->alpha(), item == form.items[0] ? 0.5 : 0.0)
            << item->attachTitle;
    }
    // An empty form offers a single photo slot, showing the placeholder picture; the other two are
    // hidden.
    EXPECT_FALSE(form.imgV1->isHidden());
    EXPECT_EQ(form.imgV1->image(), platform::imageNamed("reportImgDef"));
    EXPECT_TRUE(form.imgV2->isHidden());
    EXPECT_TRUE(form.imgV3->isHidden());

    // A swipe must move the page, the tab and the title together, and so must the tap on the tab
    // that leads back.
    host->drag({300, 160}, {40, 160}, 0.2);
    rest();
    EXPECT_EQ(screen->pageV->getCurrentIndex(), 1);
    EXPECT_EQ(screen->tab->currentIndex(), 1);
    EXPECT_EQ(screen->titleString(), "一键报障");
    tapText("路况报料");
    rest();
    EXPECT_EQ(screen->pageV->getCurrentIndex(), 0);
    EXPECT_EQ(screen->titleString(), "路况报料");
}

TEST_F(TrafficReportTest, ASentReportReachesTheCityAsEnteredAndTheFormClears) {
    openReports();
    fillReport("碰撞追尾", "两车追尾占用左车道");
    // The first tile was chosen when the form opened; picking another must take its overlay away.
    EXPECT_DOUBLE_EQ(trafficForm().items[0]->blackOverLayView->alpha(), 0.0);
    // An upright photo beside the first one, which is wider than high, so that both directions of
    // scaling are covered. The second slot starts hidden, so the first is filled before it.
    pickPhoto(trafficForm(), *trafficForm().imgV2, photoFile(900, 1200, 0.2));
    send();

    EXPECT_EQ(toastText(), ItemReportNewView::kSentText);
    EXPECT_EQ(boxMessage(), "");
    const auto uploads = acceptedUploads();
    ASSERT_EQ(uploads.size(), 1u);
    const Json& fields = uploads[0]["fields"];
    // The tile travels as a code in a string, "304" for "碰撞追尾", and not as its title.
    EXPECT_EQ(fields["eventsubtype"], Json("304"));
    EXPECT_EQ(fields["remark"], Json("两车追尾占用左车道"));
    EXPECT_EQ(fields["occplace"], Json(placeNameAt(kNamedPlace)));
    // The expected value goes through float as well. A float keeps about seven significant digits,
    // so formatting the double directly could differ in the last decimals.
    EXPECT_EQ(fields["latitude"], Json(platform::formatFixed6(float(kNamedPlace.latitude))));
    EXPECT_EQ(fields["longitude"], Json(platform::formatFixed6(float(kNamedPlace.longitude))));
    EXPECT_EQ(fields["totaldeviceid"], Json("1001"));
    // The photos keep their shape, at 400 on their longer side, in slot order.
    const auto& photos = uploads[0]["photos"].items();
    ASSERT_EQ(photos.size(), 2u);
    // 800 by 600 is halved to 400 by 300; 900 by 1200 is divided by three to 300 by 400.
    const std::pair<int, int> sizes[] = {{400, 300}, {300, 400}};
    for (size_t i = 0; i < photos.size(); ++i) {
        const auto picture = pictureAt(*photos[i].asString());
        ASSERT_TRUE(picture) << "photo " << i;
        EXPECT_EQ(std::pair(picture->width(), picture->height()), sizes[i]) << "photo " << i;
    }

    // Sending clears the text and the photos and brings the hint label back, but the chosen tile
    // stays chosen.
    ItemReportNewView& form = trafficForm();
    EXPECT_EQ(form.tf->text(), "");
    EXPECT_FALSE(form.lbTipTf->isHidden());
    EXPECT_TRUE(form.attachImgList.empty());
    EXPECT_EQ(form.imgV1->image(), platform::imageNamed("reportImgDef"));
    EXPECT_EQ(form.currentChoosenItem->attachTitle, "碰撞追尾");
    EXPECT_FALSE(platform::ProgressHUD::isVisible());
}

TEST_F(TrafficReportTest, WithoutAPhotoItSaysSoOnceAndSendsNothing) {
    // With scripted fixes the test itself decides when a location arrives, here one after the tap
    // and one after the message was closed.
    const auto fixes = scriptFixes();
    openReports();
    typeInto(*trafficForm().tf, "前方施工");
    ASSERT_TRUE(tap(*trafficForm().btnSend));
    fixes->pushLocation(kNamedPlace);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(boxMessage(), "至少选择一张照片");
    closeBox();
    // A further fix must neither bring the message back nor send the report, so both are checked
    // after two more seconds.
    fixes->pushLocation(kNamedPlace, 1);
    host->wait(2);
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(boxMessage(), "");
    EXPECT_EQ(reportsSent(), 0u);
    EXPECT_EQ(trafficForm().tf->text(), "前方施工");
}

TEST_F(TrafficReportTest, AFailedUploadSaysWhyAndKeepsTextAndPhotos) {
    struct Case {
        Fault fault;
        const char* box;
    };
    openReports();
    fillReport("严重拥堵", "排队约两公里");
    for (const auto& [fault, box] :
         {Case{Fault::Refused, "提交失败"}, Case{Fault::HtmlPage, "网络连接失败"}}) {
        // The reason passed to the server must not reach the user: the box shows the app's own
        // text for each kind of failure.
        server().setFault("userupload/uploadCongestionReport", fault, "服务器的理由");
        // The form is filled once, before the loop. The second send therefore works with what the
        // first failure left in place.
        send();
        EXPECT_EQ(boxMessage(), box);
        closeBox();
        EXPECT_EQ(trafficForm().tf->text(), "排队约两公里");
        EXPECT_EQ(trafficForm().attachImgList.size(), 1u);
        EXPECT_FALSE(platform::ProgressHUD::isVisible());
    }
}

// A report whose fix does not come is not dropped in silence.
TEST_F(TrafficReportTest, WithoutAFixItSaysLocatingFailedAndKeepsTheReport) {
    const auto fixes = scriptFixes();
    openReports();
    fillReport("人员伤亡", "有人受伤");
    ASSERT_TRUE(tap(*trafficForm().btnSend));
    // After 14 seconds there is still no message, and 1.5 seconds later there is, so the form
    // gives up somewhere between 14 and 15.5 seconds after the tap.
    host->wait(14);
    EXPECT_EQ(boxMessage(), "");
    host->wait(1.5);
    EXPECT_EQ(boxMessage(), "定位失败，请稍后再试");
    closeBox();

    ASSERT_TRUE(tap(*trafficForm().btnSend));
    // A reported failure ends the attempt with the same message, without the long wait. The report
    // from the first attempt is used again, unchanged.
    fixes->pushFailure(platform::LocationError::Denied);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(boxMessage(), "定位失败，请稍后再试");
    closeBox();
    fixes->pushLocation(kNamedPlace, 1);  // a fix after giving up sends nothing
    host->wait(2);
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(reportsSent(), 0u);
    EXPECT_EQ(trafficForm().tf->text(), "有人受伤");
    EXPECT_EQ(trafficForm().attachImgList.size(), 1u);
}

// The place goes with the fix it was looked up for: an earlier fix's name never stands in for it.
TEST_F(TrafficReportTest, ThePlaceSentIsTheOneOfTheFixSent) {
    const auto fixes = scriptFixes();
    openReports();
    fillReport("车辆故障", "抛锚");
    ASSERT_TRUE(tap(*trafficForm().btnSend));
    fixes->pushLocation(kNamedPlace);
    ASSERT_TRUE(waitForOutcome());
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    const auto first = lastRequest("userupload/uploadCongestionReport");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->field("occplace"), placeNameAt(kNamedPlace));
    rest();

    // The first report went through and cleared the form, so the text and the photo have to be
    // entered again.
    fillReport("车辆故障", "又抛锚");
    ASSERT_TRUE(tap(*trafficForm().btnSend));
    fixes->pushLocation(kUnnamedPlace);
    // Waits for the second request itself; otherwise lastRequest could still return the first
    // report.
    ASSERT_TRUE(waitForMain([] { return requestsTo("userupload/uploadCongestionReport").size() == 2; }));
    const auto sent = lastRequest("userupload/uploadCongestionReport");
    ASSERT_TRUE(sent);
    // The second fix has no name, so the fixed text for an unknown place must be sent with that
    // fix's own longitude, and not the name found for the first.
    EXPECT_EQ(sent->field("occplace"), std::string(QRV_LocationManager::kUnknownPlaceName));
    EXPECT_EQ(sent->field("longitude"), platform::formatFixed6(float(kUnnamedPlace.longitude)));
}

TEST_F(TrafficReportTest, EditingTheTextSlidesTheFormUpAndReturnEndsIt) {
    openReports();
    ItemReportNewView& form = trafficForm();
    typeInto(*form.tf, "拥堵");
    rest();
    EXPECT_FLOAT_EQ(form.frame().origin.y, ItemReportNewView::kEditingTop);
    EXPECT_TRUE(form.lbTipTf->isHidden());
    // Return ends the editing and is not entered: the text stays as typed, the focus goes, and the
    // form slides back to 0.
    ASSERT_TRUE(host->type("\n"));
    rest();
    EXPECT_EQ(form.tf->text(), "拥堵");
    EXPECT_FALSE(form.tf->isFirstResponder());
    EXPECT_FLOAT_EQ(form.frame().origin.y, 0);
}

// Every title takes one line, the long one too, on the line of its row's other titles, and no title
// runs into its neighbour's.
TEST_F(TrafficReportTest, EveryTileTitleTakesOneLineClearOfItsNeighbours) {
    openReports();
    ItemReportNewView& form = trafficForm();
    std::vector<std::pair<std::string, platform::Rect>> drawn;
    for (const auto& item : form.items) {
        ASSERT_TRUE(item);
        const platform::Label& title = *item->lbTitle;
        const platform::Size needed = title.sizeThatFits({title.bounds().width(), 0});
        // A title that wrapped would need more height than one line; the line height is rounded up
        // because it may be fractional.
        EXPECT_LE(needed.height, std::ceil(title.font().lineHeight())) << item->attachTitle;
        EXPECT_LE(needed.width, title.bounds().width()) << item->attachTitle;
        // The text's rectangle is converted to the form's coordinates, since rectangles from
        // different tiles can be compared only in a common view.
        drawn.emplace_back(item->attachTitle, title.convertRectToView(title.textRect(), &form));
    }
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(drawn[i].second.intersects(drawn[j].second))
                << drawn[i].first << " runs into " << drawn[j].first;
    // Four tiles make a row, and i - i % 4 is the first of them: title 6 is compared with title 4.
    // Half a point of difference is allowed.
    for (size_t i = 1; i < drawn.size(); ++i)  // a row's titles share their line
        EXPECT_NEAR(drawn[i].second.midY(), drawn[i - i % 4].second.midY(), 0.5) << drawn[i].first;
}
