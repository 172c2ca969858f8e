#include "app/MainURLView.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Window.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "ui/ZelHudView.h"

#include <memory>
#include <optional>
#include <string>

using namespace platform;

namespace {

// A page of some 2 MB: more than any page the web view reads.
std::string pageTooLongToShow() {
    std::string page = "<html><body>";
    while (page.size() < (std::size_t{2} << 20)) page += "<p>交通管制 traffic control</p>";
    return page + "</body></html>";
}

class PageNotShownTest : public testsupport::SampleCityTest {
protected:
    void TearDown() override {
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        host.reset();
        SampleCityTest::TearDown();
    }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::optional<HeadlessHost> host;
};

// The advert's page says the page cannot be shown, as the news pages do, where it stood blank and silent;
// a page it cannot fetch still stops its spinner without a word.
TEST_F(PageNotShownTest, AnAdvertsPageThatCannotBeShownSaysSo) {
    server().handle("/too-long.html", [page = pageTooLongToShow()](const sampleserver::Request&) {
        return sampleserver::Answer::raw(200, "text/html; charset=utf-8", page);
    });
    const std::string base = "http://127.0.0.1:" + std::to_string(server().port());
    const struct {
        std::string url;
        const char* shown;
    } cases[] = {{base + "/too-long.html", "页面无法显示"}, {"http://127.0.0.1:1/none.html", ""}};
    host.emplace(window);
    for (const auto& [url, shown] : cases) {
        ZelHudView::dismiss();
        ZelHudView::sharedView()->stringLabel().setText("");
        const auto page = MainURLView::initWithTitle("详情", url);
        ASSERT_NE(page, nullptr);
        window->addSubview(page);
        ASSERT_TRUE(waitForMain([&] { return !page->webV->isLoading(); })) << url;
        host->settle();
        EXPECT_FALSE(page->actV->isAnimating()) << url;
        EXPECT_EQ(ZelHudView::sharedView()->stringLabel().text(), shown) << url;
        page->removeFromSuperview();
    }
}

}  // namespace
