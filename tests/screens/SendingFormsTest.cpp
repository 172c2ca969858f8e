// Every form that sends, driven as a person at the desktop window does: a double click on its send or
// query button sends once, whether its two taps reach the app in one frame or the second comes after the
// answer to the first (a near server answers within a double click); the form stays as it was, and a
// tap after that sends again.
#include "app/CostomResponseView.h"
#include "app/CustomResponseViewController.h"
#include "app/ItemFeedBackView.h"
#include "app/TextInPutCell.h"
#include "events/ItemCarKnowView.h"
#include "events/ItemIllParkTrailSearchView.h"
#include "events/ItemReportNewView.h"
#include "events/ItemReportView.h"
#include "events/ReportAlertView.h"
#include "platform/core/Files.h"
#include "platform/services/FixedLocationProvider.h"
#include "platform/services/SampleCityPlaces.h"
#include "platform/ui/controller/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "tests/app/WeiboFixture.h"
#include "tests/support/QuietNetwork.h"
#include "tests/support/Require.h"
#include "tests/support/ViewSearch.h"
#include "tools/sample-server/PictureCanvas.h"
#include "ui/CommonController.h"
#include "ui/QueryPopView.h"
#include "ui/SendingGuard.h"
#include "ui/UIPlaceHolderTextView.h"
#include "ui/ZelTextField.h"
#include "weibo/WeiboSendViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

class SendingFormsTest : public testsupport::WeiboScreenTest {
protected:
    void SetUp() override {
        WeiboScreenTest::SetUp();
        LocationProvider::setShared(
            std::make_shared<FixedLocationProvider>(SampleCityPlaces::shared().centre()));
    }
    void TearDown() override {
        WeiboScreenTest::TearDown();
        LocationProvider::setShared(nullptr);
    }

    // A form of the app that sends: where its request goes, how the server is made to turn it down
    // where a success would take the form away or empty it, and how to open it filled in; `open` gives
    // its send button.
    struct SendingForm {
        const char* name;
        const char* path;
        std::function<void(SendingFormsTest&)> refuse;
        std::function<View&(SendingFormsTest&)> open;
    };
    static const std::vector<SendingForm>& forms();

    // Opens a screen by its class name and lets the navigation guard go down, as a person's next tap
    // comes later than that.
    void openScreen(const std::string& className) {
        open(className);
        passNavigationGuard();
        host->settle();
    }
    template <class T>
    T& topScreen() const {
        auto* controller = dynamic_cast<CommonController*>(top());
        return testsupport::require(
            controller ? dynamic_cast<T*>(controller->getInnerComView().get()) : nullptr,
            "the form's screen");
    }
    void typeInto(const View& field, const std::string& text) {
        GlobalObjEty::sharedWin()->layoutIfNeeded();
        ASSERT_TRUE(host->tap(testsupport::centreOnScreen(field)));
        ASSERT_TRUE(host->type(text));
    }
    // A photo dropped on the form, and in its first slot.
    void dropPhoto(const ReportFormView& form) {
        const auto photo = picturesFolder() / "photo.jpg";
        ASSERT_TRUE(
            writeFileAtomically(photo, sampleserver::PictureCanvas(600, 450, {0.5, 0.4, 0.7}).jpeg()));
        ASSERT_TRUE(host->dropFile(photo));
        ASSERT_TRUE(waitForMain([&] { return !form.attachImgList.empty(); }));
        host->settle();
    }

    // Waits until the form's request number `count` has been answered and taken in; no time passes on
    // the clock.
    static void waitForAnswer(const SendingForm& form, size_t count) {
        ASSERT_TRUE(waitForMain([&] { return requestsTo(form.path).size() >= count; }));
        ASSERT_TRUE(testsupport::waitUntilQuiet());
    }
    // What a person does with the answer before sending again: closes the box or the alert that says it
    // and comes back from the page it opened, and lets the toast go.
    void putAwayAnswer(size_t formDepth) {
        host->settle();
        while (const auto alert = AlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0);
        if (QueryPopView* box = shownBox()) {
            Button* back = testsupport::buttonTitled(*box, "返回");
            ASSERT_TRUE(back);
            host->tap(testsupport::centreOnScreen(*back));
        }
        while (depth() > formDepth) {
            navigation->popViewController(false);
            passNavigationGuard();
        }
        host->wait(3);
    }
    static QueryPopView* shownBox() {
        QueryPopView* found = nullptr;
        for (const auto& child : GlobalObjEty::sharedWin()->subviews())
            if (auto* box = dynamic_cast<QueryPopView*>(child.get())) found = box;
        return found;
    }
};

const std::vector<SendingFormsTest::SendingForm>& SendingFormsTest::forms() {
    static const std::vector<SendingForm> kForms = {
        {ItemReportNewView::kClassName, "userupload/uploadCongestionReport",
         [](SendingFormsTest& test) {
             test.server().setFault("userupload/uploadCongestionReport", sampleserver::Fault::Refused);
         },
         [](SendingFormsTest& test) -> View& {
             test.openScreen(ItemReportView::kClassName);
             ItemReportNewView& form = *test.topScreen<ItemReportView>().subReportView();
             test.dropPhoto(form);
             return *form.btnSend;
         }},
        {ReportAlertView::kClassName, "userupload/uploadDeviceError", nullptr,
         [](SendingFormsTest& test) -> View& {
             test.openScreen(ItemReportView::kClassName);
             EXPECT_TRUE(test.tapText("一键报障"));
             test.host->settle();
             ReportAlertView& form = *test.topScreen<ItemReportView>().subAlertView();
             test.typeInto(*form.lbItem0, "SB20417");
             test.dropPhoto(form);
             return *form.btnSend;
         }},
        {ItemFeedBackView::kClassName, "userupload/uploadSuggestion",
         [](SendingFormsTest& test) {
             test.server().setFault("userupload/uploadSuggestion", sampleserver::Fault::Refused);
         },
         [](SendingFormsTest& test) -> View& {
             test.openScreen(ItemFeedBackView::kClassName);
             ItemFeedBackView& form = test.topScreen<ItemFeedBackView>();
             test.typeInto(*form.tv, "希望增加夜间路况");
             return *form.btnSubmit;
         }},
        {"CustomResponseViewController", "userupload/uploadSuggestion",
         [](SendingFormsTest& test) {
             test.server().setFault("userupload/uploadSuggestion", sampleserver::Fault::Refused);
         },
         [](SendingFormsTest& test) -> View& {
             test.openScreen("CustomResponseViewController");
             auto& controller = testsupport::require(dynamic_cast<CustomResponseViewController*>(test.top()),
                                                     "the feedback screen");
             EXPECT_TRUE(test.host->type("路口信号灯坏了"));
             return *controller.mainiItem()->rightBarItem;
         }},
        {ItemIllParkTrailSearchView::kClassName, "tuoche/query", nullptr,
         [](SendingFormsTest& test) -> View& {
             test.openScreen(ItemIllParkTrailSearchView::kClassName);
             EXPECT_TRUE(testsupport::waitUntilQuiet());  // the captcha
             auto& form = test.topScreen<ItemIllParkTrailSearchView>();
             test.typeInto(*form.tfCarNum, "A12345");
             test.typeInto(*form.tfYanZheng, "AB12");
             return *form.btnSearch;
         }},
        {ItemCarKnowView::kClassName, "/index.aspx", nullptr,
         [](SendingFormsTest& test) -> View& {
             test.openScreen(ItemCarKnowView::kClassName);
             auto& form = test.topScreen<ItemCarKnowView>();
             test.typeInto(*form.carNumberTF.lock(), "B7D21");
             return *form.queryBtn.lock();
         }},
        {WeiboSendViewController::kClassName, "/2/statuses/update.json",
         [](SendingFormsTest& test) {
             test.server().handle("/2/statuses/update.json", [](const sampleserver::Request&) {
                 sampleserver::Answer answer = sampleserver::Answer::withEnvelope(
                     Json::object({{"error", "repeat content!"}, {"error_code", 20019}}));
                 answer.status = 400;
                 return answer;
             });
         },
         [](SendingFormsTest& test) -> View& {
             test.logInBeforehand();
             test.openScreen(WeiboSendViewController::kClassName);
             auto& compose = testsupport::require(
                 dynamic_cast<WeiboSendViewController*>(test.navigation->presentedViewController()),
                 "the compose screen");
             EXPECT_TRUE(test.host->type("雨天路滑，注意安全"));
             return *compose.sendButton;
         }},
    };
    return kForms;
}

}  // namespace

TEST_F(SendingFormsTest, ADoubleClickSendsOnceAndALaterTapSendsAgain) {
    for (const SendingForm& form : forms()) {
        SCOPED_TRACE(form.name);
        makeShell(568);
        registerDevice();
        if (form.refuse) form.refuse(*this);
        View& button = form.open(*this);
        const size_t formDepth = depth();
        GlobalObjEty::sharedWin()->layoutIfNeeded();
        const Point at = testsupport::centreOnScreen(button);
        const size_t before = requestsTo(form.path).size();

        host->doubleClick(at);  // both taps in one frame
        waitForAnswer(form, before + 1);
        EXPECT_EQ(requestsTo(form.path).size(), before + 1);
        putAwayAnswer(formDepth);

        host->tap(at);  // the second tap after the answer
        waitForAnswer(form, before + 2);
        host->tap(at);
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        EXPECT_EQ(requestsTo(form.path).size(), before + 2);
        putAwayAnswer(formDepth);

        host->tap(at);
        waitForAnswer(form, before + 3);
        EXPECT_EQ(requestsTo(form.path).size(), before + 3);
        putAwayAnswer(formDepth);
        server().clearFaults();
    }
}
