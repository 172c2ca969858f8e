#pragma once
#include "platform/services/web/WebView.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "tests/cameras/MapScreenFixture.h"
#include "ui/ZelHudView.h"

#include <functional>
#include <string>
#include <vector>

namespace outsidequery {

// The outside-query screens against the sample city, which plays the violation-query site, the
// vehicle-administration office's site and the tow service: opened as their home buttons open them,
// filled in by taps and typing.
class OutsideQueryTest : public maptest::MapScreenTest {
protected:
    // Taps the field (which takes the keyboard) and types into it.
    void typeInto(const platform::View& field, const std::string& text) {
        ASSERT_TRUE(tap(field));
        ASSERT_TRUE(host->type(text)) << "no field took the keyboard";
    }
    void tapText(const std::string& text) {
        window->layoutIfNeeded();
        const auto point = host->findText(text);
        ASSERT_TRUE(point) << text;
        host->tap(*point);
        platform::RunLoop::main().runUntilIdle();
    }
    // Runs main-thread work until the web view shows a page with its pictures.
    [[nodiscard]] static bool waitForPage(const platform::WebView& web) {
        return waitForMain([&] { return web.hasPage() && !web.isLoading(); });
    }
    // The toast's text while it shows, else empty.
    static std::string toast() {
        const auto hud = ZelHudView::sharedView();
        return hud->superview() ? hud->stringLabel().text() : std::string();
    }
    [[nodiscard]] static bool waitForToast(const std::string& text) {
        return waitForMain([&] { return toast() == text; });
    }
    // The system alert's message, closed with its one button; empty when none shows.
    std::string closeAlert() {
        const auto alert = platform::AlertView::visibleAlert();
        if (!alert) return {};
        const std::string message = alert->message();
        tapText("返回");
        host->settle();
        return message;
    }
    // At each of the two phone heights, the screen opened afresh by `open` shows every one of `texts`;
    // its picture is written for a person to look at.
    void expectShownAtBothHeights(const std::string& name, const std::function<void()>& open,
                                  const std::vector<std::string>& texts) {
        for (const double height : {568.0, 480.0}) {
            useScreenHeight(height);
            open();
            rest();
            window->layoutIfNeeded();
            for (const std::string& text : texts) EXPECT_TRUE(host->findText(text)) << name << ": " << text;
            EXPECT_TRUE(host->shot(shotPath(name + "-" + std::to_string(int(height))))) << name;
        }
    }
};

}  // namespace outsidequery
