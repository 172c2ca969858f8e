// Pictures of both report pages as a person sees them, with a photo picked and a text dictated, on the
// two screen heights; written where TRAFFIC_UI_SHOTS says, for looking at.
#include "events/PressBtn.h"
#include "platform/services/speech/SpeechRecognizer.h"
#include "platform/ui/controls/TextField.h"
#include "tests/events/ReportScreenFixture.h"

#include <cstdlib>

namespace {

class ReportScreenPicturesTest : public reporttest::ReportScreenTest {
protected:
    void shotBothPages(double height) {
        useScreenHeight(height);
        openReports();
        ItemReportNewView& traffic = trafficForm();
        pressOn(*traffic.preBtn);
        ASSERT_NE(platform::SpeechRecognizer::listening(), nullptr);
        platform::SpeechRecognizer::listening()->hear("前方路口两车刮擦，右转车道排队。");
        liftFinger(testsupport::centreOnScreen(*traffic.preBtn));
        pickPhoto(traffic, *traffic.imgV1, photoFile(1200, 900, 0.3));
        rest();
        const std::string tall = std::to_string(int(height));
        EXPECT_TRUE(host->shot(shotPath("report-traffic-" + tall)));
        showFaultPage();
        ReportAlertView& fault = faultForm();
        typeInto(*fault.lbItem0, "XH-0421");
        pickPhoto(fault, *fault.imgV1, photoFile(900, 1200, 0.7));
        rest();
        EXPECT_TRUE(host->shot(shotPath("report-fault-" + tall)));
    }
};

}  // namespace

TEST_F(ReportScreenPicturesTest, BothPagesAtBothHeights) {
    if (!std::getenv("TRAFFIC_UI_SHOTS")) GTEST_SKIP() << "set TRAFFIC_UI_SHOTS to write the pictures";
    for (double height : {568.0, 480.0}) {
        shotBothPages(height);
        navigation->popToRootViewController(false);
        rest();
    }
}
