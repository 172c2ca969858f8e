#pragma once
#include "events/ItemReportNewView.h"
#include "events/ItemReportView.h"
#include "events/ReportAlertView.h"
#include "model/QRV_LocationManager.h"
#include "platform/core/Files.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/AlbumScreen.h"
#include "platform/services/AlbumThumbnailView.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/SampleCityPlaces.h"
#include "platform/services/ScriptedLocationProvider.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/touch/TouchDispatcher.h"
#include "tests/cameras/MapScreenFixture.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/ReportHandlers.h"
#include "ui/QueryPopView.h"
#include "ui/ZelHudView.h"

#include <filesystem>
#include <string>
#include <vector>

namespace reporttest {

// A named place of the sample city, where the geocoders find an address.
inline constexpr platform::Coordinate2D kNamedPlace{29.8850, 118.4350};
// Inside the city but outside every named area: no address is found there.
inline constexpr platform::Coordinate2D kUnnamedPlace{29.8850, 118.4350 + 0.3};

// The report screen opened from its home button on a 568-point screen, against the sample city, with
// the device standing at a named place (or wherever a test's scripted fixes say).
class ReportScreenTest : public maptest::MapScreenTest {
protected:
    void SetUp() override {
        MapScreenTest::SetUp();
        platform::UserDefaults::standard().setString("totaldeviceid", "1001");
        standAt(kNamedPlace);
        platform::ProgressHUD::dismiss();
    }
    void TearDown() override {
        platform::ProgressHUD::dismiss();
        if (auto picker = platform::ImagePicker::presented()) picker->cancel();
        MapScreenTest::TearDown();
    }

    std::shared_ptr<ItemReportView> openReports() {
        auto screen = open<ItemReportView>(ItemReportView::kClassName);
        EXPECT_NE(screen, nullptr);
        if (screen) screen_ = screen;
        return screen;
    }
    // The two forms of the screen opened last.
    ItemReportNewView& trafficForm() const { return *screen_->subReportView(); }
    ReportAlertView& faultForm() const { return *screen_->subAlertView(); }
    void showFaultPage() {
        tapText("一键报障");
        rest();
    }

    // Fixes come only when the test says.
    std::shared_ptr<platform::ScriptedLocationProvider> scriptFixes() {
        auto provider = std::make_shared<platform::ScriptedLocationProvider>();
        platform::LocationProvider::setShared(provider);
        return provider;
    }

    void tapText(const std::string& text) {
        rest();
        window->layoutIfNeeded();
        const auto point = host->findText(text);
        ASSERT_TRUE(point) << text;
        host->tap(*point);
        platform::RunLoop::main().runUntilIdle();
    }
    // The form's slide takes no touches while it runs, so each tap waits for the screen to rest.
    bool tap(const platform::View& view) {
        rest();
        return MapScreenTest::tap(view);
    }
    void typeInto(platform::TextInputView& input, const std::string& text) {
        ASSERT_TRUE(tap(input));
        ASSERT_TRUE(host->type(text));
    }

    // A JPEG photo of the given size in the pictures folder.
    std::filesystem::path photoFile(int width, int height, double shade = 0.5) const {
        const auto path =
            picturesFolder() / ("photo-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                                std::to_string(int(shade * 100)) + ".jpg");
        const auto bytes = sampleserver::PictureCanvas(width, height, {shade, 0.4, 0.7}).jpeg();
        EXPECT_TRUE(platform::writeFileAtomically(path, bytes));
        return path;
    }
    // Taps a photo slot, then "从相册导入" (after the row, if given), and waits for the chooser.
    platform::AlbumScreen* openChooser(platform::View& slot, const char* row = nullptr) {
        EXPECT_TRUE(tap(slot));
        rest();
        if (row) {
            tapText(row);
            rest();
        }
        tapText("从相册导入");
        rest();
        const auto picker = platform::ImagePicker::presented();
        return picker ? picker->screen() : nullptr;
    }
    // Taps the file's thumbnail in the chooser once it shows.
    void tapThumbnail(platform::AlbumScreen& chooser, const std::filesystem::path& file) {
        platform::AlbumThumbnailView* thumbnail = nullptr;
        ASSERT_TRUE(waitForMain([&] {
            thumbnail = chooser.thumbnailOf(file);
            return thumbnail && !thumbnail->isWaiting();
        })) << file;
        ASSERT_TRUE(tap(*thumbnail));
    }
    // Taps a photo slot, takes the album and taps the file's thumbnail, and waits until the form has it.
    void pickPhoto(ReportFormView& form, platform::View& slot, const std::filesystem::path& file,
                   const char* row = nullptr) {
        const auto before = form.attachImgList;
        platform::AlbumScreen* chooser = openChooser(slot, row);
        ASSERT_NE(chooser, nullptr);
        tapThumbnail(*chooser, file);
        ASSERT_TRUE(waitForMain([&] { return form.attachImgList != before; }));
    }

    // The toast's text while it shows, else empty.
    static std::string toastText() {
        const auto toast = ZelHudView::sharedView();
        return toast->superview() ? toast->stringLabel().text() : std::string();
    }
    // The app's pop-up box showing now, if any.
    static QueryPopView* box() {
        QueryPopView* found = nullptr;
        for (const auto& child : GlobalObjEty::sharedWin()->subviews())
            if (auto* shown = dynamic_cast<QueryPopView*>(child.get())) found = shown;
        return found;
    }
    static std::string boxMessage() { return box() ? box()->lbContent().text() : std::string(); }
    // Taps the box's own "返回" (not the navigation bar's).
    void closeBox() {
        rest();  // the box takes no taps while it is still coming in
        QueryPopView* shown = box();
        ASSERT_TRUE(shown);
        platform::Button* button = testsupport::buttonTitled(*shown, "返回");
        ASSERT_TRUE(button);
        ASSERT_TRUE(tap(*button));
        rest();
        ASSERT_FALSE(box());
    }
    // Runs main-thread work until a toast or a pop-up box says something.
    [[nodiscard]] static bool waitForOutcome() {
        return waitForMain([] { return !toastText().empty() || !boxMessage().empty(); });
    }

    // What the city accepted, oldest first.
    static std::vector<platform::Json> acceptedUploads() {
        std::optional<std::string> body;
        bool arrived = false;
        platform::httpGetText(server().baseUrl() + sampleserver::kUploadsListPath, [&](auto text) {
            body = std::move(text);
            arrived = true;
        });
        EXPECT_TRUE(waitForMain([&] { return arrived; }));
        const auto answer = body ? platform::Json::parse(*body) : std::nullopt;
        if (!answer) return {};
        return (*answer)["data"].items();
    }

    // Fingers held on the voice button, for dictation while it is held.
    void pressOn(const platform::View& view) {
        window->layoutIfNeeded();
        ASSERT_TRUE(
            platform::TouchDispatcher::shared().touchDown(kFinger, testsupport::centreOnScreen(view)));
        platform::RunLoop::main().runUntilIdle();
    }
    void moveFinger(platform::Point to) {
        platform::TouchDispatcher::shared().touchMove(kFinger, to);
        platform::RunLoop::main().runUntilIdle();
    }
    void liftFinger(platform::Point at) {
        platform::TouchDispatcher::shared().touchUp(kFinger, at);
        platform::RunLoop::main().runUntilIdle();
    }

    static std::string placeNameAt(platform::Coordinate2D point) {
        const auto placemark = platform::SampleCityPlaces::shared().placemarkAt(point);
        return placemark ? QRV_LocationManager::placeNameOf(*placemark) : std::string();
    }

    static constexpr int kFinger = 1;
    std::shared_ptr<ItemReportView> screen_;
};

}  // namespace reporttest
