#pragma once
#include "platform/services/web/WebView.h"
#include "platform/services/weibo/WeiboApiClient.h"
#include "tests/app/AppScreenFixture.h"
#include "tests/platform/services/WebPagePoints.h"
#include "weibo/OfficialWeiboConfig.h"

#include <memory>
#include <string>

namespace testsupport {

// The Weibo screens against the sample server's open API, with a login made through its page.
class WeiboScreenTest : public AppScreenTest {
protected:
    // Taps the page's "授权" once the login page has loaded.
    void allowOnLoginPage(platform::WebView* page) {
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitForMain([&] { return !page->isLoading() && page->hasPage(); }));
        GlobalObjEty::sharedWin()->layoutIfNeeded();
        const auto point = pointOfElement(*page, "A", "allow");
        ASSERT_TRUE(point);
        host->tap(page->convertPointToView(*point, nullptr));
    }

    // A login made before the screen opens, as one made on another screen earlier.
    void logInBeforehand() {
        auto place = std::make_shared<platform::View>(platform::Rect::make(0, 64, 320, 400));
        GlobalObjEty::sharedWin()->addSubview(place);
        platform::WeiboApiClient client(OfficialWeiboConfig::kAppKey, OfficialWeiboConfig::kAppSecret);
        client.logIn(place.get());
        allowOnLoginPage(client.loginWebView());
        ASSERT_TRUE(waitForMain([&] { return client.isLoggedIn(); }));
        platform::RunLoop::main().runUntilIdle();
        place->removeFromSuperview();
    }

    static platform::Json statusList(int count, std::int64_t firstID, const std::string& prefix) {
        platform::Json statuses = platform::Json::array();
        for (int index = 0; index < count; ++index) {
            statuses.push(platform::Json::object({{"id", platform::Json(std::int64_t(firstID - index))},
                                                  {"created_at", "Tue May 31 17:46:55 +0800 2011"},
                                                  {"text", prefix + std::to_string(index)}}));
        }
        return platform::Json::object({{"statuses", statuses}});
    }
};

}  // namespace testsupport
