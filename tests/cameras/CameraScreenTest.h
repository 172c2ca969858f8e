#pragma once
#include "api/GlobalDatas.h"
#include "cameras/ItemGetServiceCCTVPopView.h"
#include "model/EtyModal.h"
#include "model/EtyRoad.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/share/QQShareClient.h"
#include "platform/services/share/SharingApps.h"
#include "platform/services/share/WeChatClient.h"
#include "platform/services/share/WeiboShareClient.h"
#include "share/QQHelper.h"
#include "share/SinaShareHelper.h"
#include "share/WeChatShareHelper.h"
#include "tests/cameras/EmptyPictureCache.h"
#include "tests/support/AppWindowTest.h"
#include "tests/support/ViewSearch.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"
#include "ui/ImageUrlView.h"
#include "ui/ScreenRegistry.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace testsupport {

// The camera screens against the sample city: a window of the height the test picks with the app's
// navigation controller over a blank root screen, a registered device, and the request log of the
// pictures the screens asked for.
class CameraScreenTest : public AppWindowTest<SampleCityTest> {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        platform::UserDefaults::standard().setString("totaldeviceid", "D-camera-test");
        EtyModal::resetSharedModalForNewRun();
        pictureCache.emplace();
        useScreenHeight(568);
    }
    void TearDown() override {
        testsupport::HeldAnswers::releaseAll();
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        closeAppWindow();
        pictureCache.reset();
        forgetSharing();
        SampleCityTest::TearDown();
    }

    // The share clients (which apps are installed, what was sent) and the wrappers registered with them
    // are the process's: a test that shares leaves them as it found them, even when it fails midway.
    static void forgetSharing() {
        platform::WeChatClient::shared().reset();
        platform::WeiboShareClient::shared().reset();
        platform::QQShareClient::shared().reset();
        platform::SharingApps::shared().reset();
        WeChatShareHelper::forgetForNewRun();
        SinaShareHelper::forgetForNewRun();
        QQHelper::forgetForNewRun();
    }

    // Runs the clock and the network until the screens' requests have answered and every picture
    // view has finished loading.
    void settleAll() {
        host->settle();
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        host->wait(0.5);
        host->settle();
    }
    // Opens the screen as the host does ("open CLASS") and lets its first requests answer.
    template <class Screen>
    std::shared_ptr<Screen> openRegistered() {
        EXPECT_TRUE(ScreenRegistry::shared().open(Screen::kClassName));
        settleAll();
        auto screen = topScreen<Screen>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // The camera pop-up pager lying over the view; null when there is none.
    static std::shared_ptr<ItemGetServiceCCTVPopView> popOver(const platform::View& host) {
        for (const auto& child : host.subviews())
            if (auto pop = std::dynamic_pointer_cast<ItemGetServiceCCTVPopView>(child)) return pop;
        return nullptr;
    }
    // Waits for the tiles' pictures, then lets their fade-in end, after which loaded tiles take taps.
    [[nodiscard]] bool waitUntilLoaded(const std::vector<std::shared_ptr<ImageUrlView>>& tiles) {
        const bool loaded = waitForMain(
            [&] { return std::ranges::none_of(tiles, [](const auto& tile) { return tile->isGetting(); }); });
        host->settle();
        return loaded;
    }

    // Which cameras' snapshots were asked for, by camera id, sorted: a screenful's pictures are asked
    // for side by side, in no set order.
    static std::vector<std::string> snapshotRequests() {
        std::vector<std::string> ids;
        const std::string prefix = "/pictures/cameras/";
        for (const auto& request : server().requests())
            if (request.path.starts_with(prefix))
                ids.push_back(request.path.substr(prefix.size(), request.path.find('.') - prefix.size()));
        std::ranges::sort(ids);
        return ids;
    }
    static std::vector<std::string> apiRequests() {
        std::vector<std::string> paths;
        for (const auto& request : server().requests())
            if (!request.path.starts_with("/")) paths.push_back(request.path);
        return paths;
    }

    // The cameras of a road, as the data facade gives them.
    static EtyCCTVList camerasOfRoad(const std::string& roadName) {
        return fetchList<EtyCCTV>([&](ListCallbacks<EtyCCTV> callbacks) {
            GlobalDatas::getCCTVByRoad(EtyRoad::createNew(roadName), callbacks);
        });
    }

    bool shows(const std::string& text) const { return host->findText(text).has_value(); }
    // Closes the message pop-up on top with its one button.
    void closeMessage() {
        const auto button = host->findText("返回");
        ASSERT_TRUE(button.has_value());
        host->tap(*button);
        host->settle();
    }

    std::optional<EmptyPictureCache> pictureCache;
};

}  // namespace testsupport
