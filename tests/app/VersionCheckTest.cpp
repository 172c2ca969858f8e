/*
 * Runs the app's version check against the sample server and reads the outcome from the pop-up box
 * left in the window. A check installs a bundle version, starts the request, waits for the busy
 * sign to go and returns the box's message. A test that checks again first closes the box by
 * tapping one of its buttons. The installed version and the shell builders are shared by the whole
 * process, so the fixture puts the version back and clears the builders after each test.
 */
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "platform/core/BundleInfo.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Window.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "ui/QueryPopView.h"

using namespace platform;

namespace {

// The check against the sample server, whose answer is version 2.1.0 (with a line break and blanks
// after it) and a download page; the installed version is the test's.
class VersionCheckTest : public testsupport::SampleCityTest {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        window = std::make_shared<Window>();
        GlobalObjEty::ShellBuilders shell;
        // The builder captures this fixture, so TearDown has to replace it before the fixture is
        // gone.
        shell.window = [this] { return window; };
        GlobalObjEty::setShellBuilders(shell);
        host.emplace(window);
        installed = BundleInfo::main();
    }
    void TearDown() override {
        BundleInfo::setMain(installed);
        GlobalObjEty::setShellBuilders({});
        host.reset();
        SampleCityTest::TearDown();
    }

    // Runs the check with this version installed; the message of the box it ends with, and whether the
    // busy sign went away.
    std::string check(const char* version) {
        BundleInfo info = installed;
        info.shortVersion = version;
        BundleInfo::setMain(info);
        EtyModal::checkNewVersion();
        // The sign must already be up when the call returns; otherwise the wait below would pass
        // before the check had begun.
        EXPECT_TRUE(ProgressHUD::isVisible());
        EXPECT_EQ(ProgressHUD::status(), "正在检查");
        EXPECT_TRUE(waitForMain([] { return !ProgressHUD::isVisible(); }));
        host->settle();
        QueryPopView* box = topBox();
        return box ? box->lbContent().text() : "(nothing)";
    }
    QueryPopView* topBox() const {
        // Later subviews lie in front, so the last match is the box on top.
        QueryPopView* found = nullptr;
        for (const auto& child : window->subviews())
            if (auto* box = dynamic_cast<QueryPopView*>(child.get())) found = box;
        return found;
    }
    void answer(const char* title) {
        const auto button = host->findText(title);
        ASSERT_TRUE(button) << title;
        host->tap(*button);
        host->settle();
    }

    std::shared_ptr<Window> window;
    std::optional<HeadlessHost> host;
    BundleInfo installed;
};

}  // namespace

TEST_F(VersionCheckTest, ANewerServerVersionIsOfferedAndAnyOtherIsUpToDate) {
    struct Case {
        const char* installed;
        std::string shown;
    };
    // 2.0.9 is older than 2.1.0 because the second part decides, though its last part is higher.
    // 2.1 lacks the third part and must not count as older, which a plain text comparison would
    // make it.
    const Case cases[] = {{"2.0", "检测到有新版本:v2.1.0"}, {"2.0.9", "检测到有新版本:v2.1.0"},
                          {"2.1.0", "已是最新版本"},        {"2.1", "已是最新版本"},
                          {"2.10", "已是最新版本"},         {"3", "已是最新版本"}};
    for (const Case& c : cases) {
        EXPECT_EQ(check(c.installed), c.shown) << c.installed;
        answer(c.shown == "已是最新版本" ? "返回" : "稍后再更新");
        EXPECT_EQ(topBox(), nullptr);
    }
}

TEST_F(VersionCheckTest, UpdatingOpensTheDownloadPage) {
    // Forgets pages opened earlier, so the URL found below comes from this tap.
    UrlOpener::shared().reset();
    EXPECT_EQ(check("1.0"), "检测到有新版本:v2.1.0");
    answer("马上更新");
    ASSERT_TRUE(UrlOpener::shared().lastOpenedURL());
    EXPECT_NE(UrlOpener::shared().lastOpenedURL()->find("http://127.0.0.1"), std::string::npos);
}

TEST_F(VersionCheckTest, ARefusalShowsTheServersMessageAndNoNetworkSaysSo) {
    // The three faults end in three messages: a refusal shows the server's own text, a server
    // error reads as a lost connection, and an unreadable answer gets a message of its own.
    server().setFault("fetchAppVersion/fetchiPhoneAppVersion", sampleserver::Fault::Refused,
                      "版本信息维护中");
    EXPECT_EQ(check("2.0"), "版本信息维护中");
    answer("返回");
    server().setFault("fetchAppVersion/fetchiPhoneAppVersion", sampleserver::Fault::ServerError);
    EXPECT_EQ(check("2.0"), "网络连接失败");
    answer("返回");
    server().setFault("fetchAppVersion/fetchiPhoneAppVersion", sampleserver::Fault::NotJson);
    EXPECT_EQ(check("2.0"), "获取失败");  // the server answered, but nothing could be read
}
