// Both report pages as a person sees them, with a photo picked and a text dictated, on the two screen
// heights: the words and photos where they were put, whole on the screen, and the pictures written for
// a person to look at (kept where TRAFFIC_UI_SHOTS says).
#include "events/PressBtn.h"
#include "platform/services/speech/SpeechRecognizer.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/TextField.h"
#include "tests/events/ReportScreenFixture.h"

namespace {

class ReportScreenPicturesTest : public reporttest::ReportScreenTest {
protected:
    // The picked photo shows in the first slot and the second offers the next, both whole on the screen.
    static void expectOnePhotoShown(const ReportFormView& form, const std::string& page) {
        ASSERT_EQ(form.attachImgList.size(), 1u) << page;
        EXPECT_EQ(form.imgV1->image(), form.attachImgList[0]) << page;
        EXPECT_EQ(form.imgV2->image(), platform::imageNamed("reportImgDef")) << page;
        EXPECT_TRUE(form.imgV3->isHidden()) << page;
        EXPECT_TRUE(testsupport::liesWhollyOnScreen(*form.imgV1)) << page;
        EXPECT_TRUE(testsupport::liesWhollyOnScreen(*form.imgV2)) << page;
    }

    void shootBothPages(double height) {
        useScreenHeight(height);
        openReports();
        const std::string tall = std::to_string(int(height));
        ItemReportNewView& traffic = trafficForm();
        pressOn(*traffic.preBtn);
        ASSERT_NE(platform::SpeechRecognizer::listening(), nullptr);
        platform::SpeechRecognizer::listening()->hear("前方路口两车刮擦，右转车道排队。");
        liftFinger(testsupport::centreOnScreen(*traffic.preBtn));
        pickPhoto(traffic, *traffic.imgV1, photoFile(1200, 900, 0.3));
        rest();
        EXPECT_TRUE(host->findText("前方路口两车刮擦，右转车道排队")) << tall;
        EXPECT_TRUE(testsupport::liesWhollyOnScreen(*traffic.tf)) << tall;
        expectOnePhotoShown(traffic, "traffic " + tall);
        EXPECT_TRUE(host->shot(shotPath("report-traffic-" + tall)));

        showFaultPage();
        ReportAlertView& fault = faultForm();
        typeInto(*fault.lbItem0, "XH-0421");
        pickPhoto(fault, *fault.imgV1, photoFile(900, 1200, 0.7));
        rest();
        EXPECT_TRUE(host->findText("XH-0421")) << tall;
        expectOnePhotoShown(fault, "fault " + tall);
        EXPECT_TRUE(host->shot(shotPath("report-fault-" + tall)));
    }
};

}  // namespace

TEST_F(ReportScreenPicturesTest, BothPagesShowTheirWordsAndPhotoWholeAtBothHeights) {
    for (double height : {568.0, 480.0}) {
        shootBothPages(height);
        navigation->popToRootViewController(false);
        rest();
    }
}
