// The device-fault form: its checks, its own upload and the answer rules, the fault-type chooser, the
// place it sends and the way focus and the form move between its fields.
#include "events/ReportFixRequest.h"
#include "platform/core/NumberFormat.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/text/Keyboard.h"
#include "tests/events/ReportScreenFixture.h"
#include "ui/SubViewHitView.h"
#include "ui/ZelFlatPicker.h"
#include "ui/ZelFlatSelectActionSheet.h"

using platform::Json;
using reporttest::kNamedPlace;
using sampleserver::Fault;

namespace {

// Every test begins on the fault page, which SetUp opens. fillReport enters enough to pass the
// form's checks, send presses the button and waits for a box or toast, and faultsSent counts what
// reached the server, so that a test can also show that nothing went out.
class DeviceFaultReportTest : public reporttest::ReportScreenTest {
protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        openReports();
        showFaultPage();
    }
    // The spaces around the code matter: the form sends "SB20417" but leaves the field as typed,
    // and one test checks each half. The fault type and the place are not touched, so a test can
    // set them before or after this call.
    void fillReport() {
        typeInto(*faultForm().lbItem0, "  SB20417 ");
        typeInto(*faultForm().item2TF, "王师傅");
        typeInto(*faultForm().item3TF, "13600001111");
        pickPhoto(faultForm(), *faultForm().imgV1, photoFile(800, 600));
    }
    void send() {
        ASSERT_TRUE(tap(*faultForm().btnSend));
        ASSERT_TRUE(waitForOutcome());
    }
    static size_t faultsSent() { return requestsTo("userupload/uploadDeviceError").size(); }
};

}  // namespace

TEST_F(DeviceFaultReportTest, TheDeviceCodeIsCheckedBeforeThePhotos) {
    struct Case {
        const char* code;
        const char* box;
    };
    // Three spaces count as no code, and that message comes first although the photo is missing as
    // well. With "SB1" the check gets as far as the photos.
    for (const auto& [code, box] : {Case{"   ", "请输入设备编号"}, Case{"SB1", "至少选择一张照片"}}) {
        faultForm().lbItem0->setText(code);
        send();
        EXPECT_EQ(boxMessage(), box) << code;
        closeBox();
    }
    EXPECT_EQ(faultsSent(), 0u);
}

TEST_F(DeviceFaultReportTest, EachAnswerShowsItsOwnToastAndTheFormStaysAsItWas) {
    fillReport();
    struct Case {
        Fault fault;
        const char* toast;  // null: the city's own text
    };
    // Refused shows the text given to setFault. A null answer is a failure, whereas a null in the
    // data of a good answer is a success without a text of its own, so the form's "提交成功" stands
    // in. Bodies that cannot be read as JSON are reported as a network failure.
    const Case cases[] = {{Fault::None, nullptr},
                          {Fault::LowerCaseOk, nullptr},
                          {Fault::Refused, "设备编号不存在"},
                          {Fault::JsonNull, "获取失败"},
                          {Fault::DataNull, "提交成功"},
                          {Fault::HtmlPage, "网络连接失败"},
                          {Fault::TruncatedJson, "网络连接失败"}};
    for (const Case& c : cases) {
        server().setFault("userupload/uploadDeviceError", c.fault, "设备编号不存在");
        send();
        const std::string shown = toastText();
        // The city's success text ends in a number, so only its beginning is compared; the other
        // texts have to match whole.
        if (c.toast)
            EXPECT_EQ(shown, c.toast) << int(c.fault);
        else
            EXPECT_TRUE(shown.starts_with("报障已受理，编号")) << shown;
        // The old toast has to be gone before the next press, or its text could be taken for the
        // next answer's.
        ASSERT_TRUE(waitForMain([] { return !platform::ProgressHUD::isVisible(); }));
        host->wait(3);  // the toast goes
    }
    // Three of the seven answers were successes, so this also shows that an accepted report does
    // not clear the form.
    EXPECT_EQ(faultForm().lbItem0->text(), "  SB20417 ");
    EXPECT_EQ(faultForm().item2TF->text(), "王师傅");
    EXPECT_EQ(faultForm().attachImgList.size(), 1u);
    EXPECT_EQ(faultForm().currentChoosenItem, "设施占道");
}

TEST_F(DeviceFaultReportTest, TheChosenFaultTypeIsShownSentAndChosenAgainNextTime) {
    ASSERT_TRUE(tap(*faultForm().item1Container));
    rest();
    auto sheet = ZelFlatSelectActionSheet::sharedEty()->tempObjEty();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->datas(), (std::vector<std::string>{"设施占道", "设施破损", "断电", "其他"}));
    EXPECT_EQ(sheet->initIndex(), 0);
    // Rows count from 0, so row 2 is "断电", which is sent as "313"; the untouched first entry goes
    // as "311" in the test of the sent fields. The label is read after the choice is confirmed.
    sheet->innderPickView().selectRow(2, 0, false);
    tapText("确认");
    rest();
    EXPECT_EQ(faultForm().lbItem1->text(), "断电");

    fillReport();
    send();
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    const auto sent = lastRequest("userupload/uploadDeviceError");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field("eventsubtype"), "313");
    host->wait(3);
    ASSERT_TRUE(tap(*faultForm().item1Container));
    rest();
    // The chooser is fetched anew after it is opened again, and it has to start on the row
    // confirmed last time, not on 0.
    sheet = ZelFlatSelectActionSheet::sharedEty()->tempObjEty();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->initIndex(), 2);
    tapText("返回");
    rest();
}

// The form sends the map's coordinates (as its locate button takes them), and always a real place: a
// fix is taken at send time when the locate button gave none, and without a fix nothing goes.
TEST_F(DeviceFaultReportTest, ItSendsWhatWasEnteredWithAFixNeverZeroZero) {
    fillReport();
    faultForm().tv->setText("解放大道东口信号灯");
    send();
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    const auto uploads = acceptedUploads();
    ASSERT_EQ(uploads.size(), 1u);
    // The named place is in GPS coordinates (WGS-84), while the form reports those of the map
    // (GCJ-02). The expected values are converted the same way and written as text with six
    // decimals.
    const platform::Coordinate2D onMap = platform::wgs84ToGcj02(kNamedPlace);
    const std::pair<const char*, std::string> expected[] = {
        {"devicecode", "SB20417"},
        {"eventsubtype", "311"},
        {"occplace", "解放大道东口信号灯"},
        {"longitude", platform::formatFixed6(onMap.longitude)},
        {"latitude", platform::formatFixed6(onMap.latitude)},
        {"name", "王师傅"},
        {"phone", "13600001111"}};
    const Json& fields = uploads[0]["fields"];
    // The count is compared besides the values, so that a field nobody expects fails the test too.
    EXPECT_EQ(fields.size(), std::size(expected)) << fields.dump();  // no device id goes with it
    for (const auto& [name, value] : expected) EXPECT_EQ(fields[name], Json(value)) << name;
    ASSERT_EQ(uploads[0]["photos"].size(), 1u);
    const auto picture = pictureAt(*uploads[0]["photos"][size_t(0)].asString());
    ASSERT_TRUE(picture);
    // The photo picked was 800 by 600, so it was halved before the upload.
    EXPECT_EQ(picture->width(), 400);

    // Fixes now come from the script, and none is pushed, so the one the form asks for at send
    // time never arrives.
    const auto fixes = scriptFixes();
    // A place still held by the form would be sent without a new fix, and the failure below would
    // not be reached.
    faultForm().currentLocation.reset();
    host->wait(3);
    ASSERT_TRUE(tap(*faultForm().btnSend));
    // Half a second past the limit, so that the form has given up by the time the box is read.
    host->wait(ReportFixRequest::kGiveUpSeconds + 0.5);
    EXPECT_EQ(boxMessage(), "定位失败，请稍后再试");
    EXPECT_FALSE(platform::ProgressHUD::isVisible());
    // The one upload is that of the first half; the press without a fix added none.
    EXPECT_EQ(faultsSent(), 1u);
}

TEST_F(DeviceFaultReportTest, TheLocateButtonsFixIsSentAndItsAddressFillsThePlace) {
    const auto fixes = scriptFixes();
    ASSERT_TRUE(tap(*faultForm().btnMapLocate));
    fixes->pushLocation(kNamedPlace);
    // The address is looked up after the fix arrives, so the wait is for the place field to fill.
    ASSERT_TRUE(waitForMain([&] { return !faultForm().tv->text().empty(); }));
    EXPECT_TRUE(faultForm().lbTip->isHidden());
    fillReport();
    send();
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    const auto sent = lastRequest("userupload/uploadDeviceError");
    ASSERT_TRUE(sent);
    const platform::Coordinate2D onMap = platform::wgs84ToGcj02(kNamedPlace);
    EXPECT_EQ(sent->field("latitude"), platform::formatFixed6(onMap.latitude));
    // fillReport leaves the place field alone, so the address found by the locate button is what
    // goes out.
    EXPECT_EQ(sent->field("occplace"), faultForm().tv->text());
    EXPECT_EQ(fixes->updateStarts(), 1);  // no second fix was needed
}

// The desktop draws no keyboard, so a field taking the focus leaves the form where it is, and the next
// click lands in the field it was aimed at.
TEST_F(DeviceFaultReportTest, WithoutAnOnScreenKeyboardTheFormStaysUnderThePointer) {
    // The destructor turns the on-screen keyboard back on even when an ASSERT leaves the test
    // early; the setting is shared, and the next test depends on the form moving.
    struct DesktopKeyboard {
        DesktopKeyboard() { platform::Keyboard::shared().setOnScreen(false); }
        ~DesktopKeyboard() { platform::Keyboard::shared().setOnScreen(true); }
    } desktop;
    ReportAlertView& form = faultForm();
    // Measured before any field has the focus. Had the form slid since, a tap on this old point
    // would miss the phone field.
    const platform::Point phone = testsupport::centreOnScreen(*form.item3TF);
    typeInto(*form.tv, "路口");
    rest();
    EXPECT_FLOAT_EQ(form.frame().origin.y, 0);
    typeInto(*form.item2TF, "王");
    rest();
    EXPECT_FLOAT_EQ(form.frame().origin.y, 0);
    ASSERT_TRUE(host->tap(phone));
    rest();
    EXPECT_TRUE(form.item3TF->isFirstResponder());
    EXPECT_FLOAT_EQ(form.frame().origin.y, 0);
    ASSERT_TRUE(host->type("136"));
    EXPECT_EQ(form.item3TF->text(), "136");
    EXPECT_EQ(form.tv->text(), "路口");
}

// Return leads from the code to the place and from the name to the phone, and in the phone field
// it gives up the focus. The form takes a set top for each field and returns to 0 at the end. The
// line break itself is not kept in the code field, which still reads "SB1".
TEST_F(DeviceFaultReportTest, ReturnMovesTheFocusAndTheFormFollowsIt) {
    ReportAlertView& form = faultForm();
    typeInto(*form.lbItem0, "SB1\n");
    rest();
    EXPECT_TRUE(form.tv->isFirstResponder());
    EXPECT_EQ(form.lbItem0->text(), "SB1");
    EXPECT_FLOAT_EQ(form.frame().origin.y, ReportAlertView::kPlaceEditingTop);

    typeInto(*form.item2TF, "王");
    rest();
    EXPECT_FLOAT_EQ(form.frame().origin.y, ReportAlertView::kNameEditingTop);
    ASSERT_TRUE(host->type("\n"));
    rest();
    EXPECT_TRUE(form.item3TF->isFirstResponder());
    EXPECT_FLOAT_EQ(form.frame().origin.y, ReportAlertView::kPhoneEditingTop);
    ASSERT_TRUE(host->type("\n"));
    rest();
    EXPECT_FALSE(form.item3TF->isFirstResponder());
    EXPECT_FLOAT_EQ(form.frame().origin.y, 0);
}
