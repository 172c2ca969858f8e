/*
 * Checks how the delegate hands a URL the app was opened with to the share wrappers. Functions
 * that note their name before they answer take the wrappers' place, so a test sees both the result
 * and who was asked, in order. The asking stops at the first one that answers true.
 */
#include "app/AppDelegate.h"
#include "platform/ui/application/Application.h"

#include <gtest/gtest.h>

using Strings = std::vector<std::string>;

namespace {

// The share wrappers, each noting the URLs it was asked about and claiming its own.
struct RecordingWrappers {
    Strings asked;
    bool loginAnswer = true;

    ShareURLHandlers handlers() {
        const ShareURLHandlers real = ShareURLHandlers::shareWrappers();
        auto noting = [this](std::string name, std::function<bool(const std::string&)> claims) {
            // The name and the claim are copied into the returned function, which outlives this
            // call. It also keeps `this`, so the recorder has to outlive the delegate.
            return [this, name, claims](const std::string& url) {
                asked.push_back(name);
                return claims(url);
            };
        };
        // Three wrappers keep their real prefix checks; the login's is written out here so that a
        // test can set its answer.
        return {noting("wx", real.weChat), noting("wb", real.weibo), noting("qq share", real.qqShare),
                noting("qq login", [this](const std::string& url) {
                    return url.rfind("tencent", 0) == 0 && loginAnswer;
                })};
    }
};

}  // namespace

TEST(OpenURL, RoutesAReturningURLByItsPrefixToTheFirstWrapperThatTakesIt) {
    struct Case {
        const char* url;
        bool handled;
        Strings asked;
    };
    const Case cases[] = {
        {"wx3a9c5e7b1d2f4068://platformId=wechat", true, {"wx"}},
        {"wb2950164837://response?id=1", true, {"wx", "wb"}},
        {"tencent1104982375://response_from_qq?source=qq", true, {"wx", "wb", "qq share"}},
        {"tencent1104982375://qzapp/mqzone/0", true, {"wx", "wb", "qq share", "qq login"}},
        {"http://example.org/wx", false, {"wx", "wb", "qq share", "qq login"}},
        {"", false, {"wx", "wb", "qq share", "qq login"}},
    };
    for (const Case& c : cases) {
        RecordingWrappers wrappers;
        AppDelegate delegate({}, wrappers.handlers());
        EXPECT_EQ(delegate.applicationHandleOpenURL(platform::Application::shared(), c.url), c.handled)
            << c.url;
        EXPECT_EQ(wrappers.asked, c.asked) << c.url;
    }
}

TEST(OpenURL, TheQQLoginHandlersAnswerIsTheAnswer) {
    RecordingWrappers wrappers;
    // The URL still reaches the login handler, the last in line, whose refusal becomes the
    // delegate's result.
    wrappers.loginAnswer = false;
    AppDelegate delegate({}, wrappers.handlers());
    EXPECT_FALSE(
        delegate.applicationHandleOpenURL(platform::Application::shared(), "tencent1104982375://auth"));
}
