/*
 * Puts the app's widgets together into whole screens and takes a picture of each at heights of 568
 * and 480 points. One test drives a list through a partial pull and a running refresh; the other
 * loads pictures over HTTP from the sample city's server into a carousel, tiles and a cropper.
 * Both build the window first, hand it to a HeadlessHost, let it settle, then look for texts
 * before taking the shot. The screen bounds are global, so they are set before the views are made
 * and reset after each test.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CameraPictures.h"
#include "tools/sample-server/CityCameras.h"
#include "ui/HomeScrollPageControl.h"
#include "ui/ImageUrlView.h"
#include "ui/LoadMoreCell.h"
#include "ui/OrvelPageScrollView.h"
#include "ui/PageScrollView3.h"
#include "ui/ZelPushRefreshHelper.h"
#include "ui/ZelTableView.h"
#include "ui/ZelUrlImageCropperView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Screens made of the widgets, written to PNG at both screen heights. TRAFFIC_UI_SHOTS names a folder
// to keep them in for a look; otherwise they go to the test's temporary home.
class WidgetScreensTest : public testsupport::SampleCityTest {
protected:
    // The bounds outlive the test object, so without the reset a later test would start on a
    // 480-point screen.
    void TearDown() override {
        Screen::resetMainBounds();
        SampleCityTest::TearDown();
    }

    // A camera picture of the sample city, served at its own path.
    std::string cameraPicture(size_t index) {
        // The path is built from the camera's id, so each camera has its own address and asking
        // again for the same index serves the same path.
        const auto& camera = sampleserver::cityCameras().cameras.at(index);
        const std::string path = "/pictures/ui-camera-" + camera.id + ".jpg";
        server().serveFile(path, sampleserver::cameraSnapshot(camera, sampleserver::Shot::Newest, 0),
                           "image/jpeg");
        return server().baseUrl() + path;
    }
};

TEST_F(WidgetScreensTest, AListRefreshingUnderItsHeaderWithALoadMoreRow) {
    for (const double height : {568.0, 480.0}) {
        Screen::setMainBounds({320, height});
        auto window = std::make_shared<Window>();
        window->setBackgroundColor({1, 1, 1, 1});
        auto rows = std::make_shared<ZelSectionArray>();
        for (int row = 0; row < 12; ++row)
            rows->push_back(
                std::make_shared<std::string>("人民路 第" + std::to_string(row + 1) + "号路口 畅通"));
        auto loadMore = LoadMoreCell::inits();
        // The load-more cell is itself a row object, at index 12 after the twelve texts at 0 to
        // 11.
        rows->push_back(loadMore);
        auto list = std::make_shared<ZelTableView>(Rect::make(0, 20, 320, height - 20));
        // The section number is ignored, and the lambda holds its own reference to the rows.
        list->sectionArrays = [rows](int) { return rows; };
        // A row that is a LoadMoreCell is answered with that same instance, while a text row gets
        // a new cell on each call. The type test must come first, because the code after it
        // dereferences the object as a string.
        list->proccessCellBlock = [loadMore](const ZelRowObject& object) -> std::shared_ptr<TableViewCell> {
            if (object.as<LoadMoreCell>()) return loadMore;
            auto cell = std::make_shared<TableViewCell>();
            cell->textLabel().setText(*object.as<std::string>());
            return cell;
        };
        list->showShape();
        window->addSubview(list);
        HeadlessHost host(window);
        ZelPushRefreshHelper refresh(list->getInnerTableView());
        // 300 seconds back on the run loop's clock is what the header later shows as five minutes
        // ago.
        refresh.setLastUpdatedDate(RunLoop::main().currentDate().addingSeconds(-300), true);
        // 50 points stays short of the 60 at which the header starts a refresh, so it still shows
        // its pull text.
        list->getInnerTableView()->setContentOffset({0, -50});  // pulled part of the way
        EXPECT_TRUE(host.findText("下拉刷新"));
        EXPECT_TRUE(host.shot(shotPath("list-pulling-" + std::to_string(int(height)))));
        refresh.triggerRefresh();
        // Row 12 is the load-more row; it has to be scrolled into view before its text can be
        // found on screen.
        list->getInnerTableView()->scrollToRowAtIndexPath({0, 12}, TableViewScrollPosition::Bottom, false);
        host.settle();
        EXPECT_TRUE(host.findText("加载更多"));
        // Back to the top, with the header's 60 points in view. The refresh is already running, so
        // this offset does not start another.
        list->getInnerTableView()->setContentOffset({0, -60});
        host.settle();
        EXPECT_TRUE(host.findText("正在刷新"));
        EXPECT_TRUE(host.findText("上次刷新:5分钟前"));
        EXPECT_TRUE(host.shot(shotPath("list-refreshing-" + std::to_string(int(height)))));
    }
}

TEST_F(WidgetScreensTest, ACarouselAPictureRowAndAZoomedPicture) {
    const std::vector<std::string> pictures{cameraPicture(0), cameraPicture(1), cameraPicture(2)};
    // Four bytes that are no JPEG, served with an image type: the request succeeds and the
    // decoding is what fails.
    server().serveFile("/pictures/ui-broken.jpg", Bytes{'n', 'o', 'n', 'e'}, "image/jpeg");
    for (const double height : {568.0, 480.0}) {
        Screen::setMainBounds({320, height});
        auto window = std::make_shared<Window>();
        window->setBackgroundColor({0.94, 0.96, 0.98, 1});
        std::vector<std::shared_ptr<View>> pages;
        int loaded = 0, failed = 0;
        // The parameter is a reference, so the inner lambda refers to loaded or failed itself and
        // stays valid once count has returned. Both counters belong to one pass of the loop, which
        // is why the pass waits for all callbacks further down.
        const auto count = [&](int& counter) { return [&counter] { ++counter; }; };
        for (const auto& url : pictures) {
            auto page = std::make_shared<ImageUrlView>(Rect::make(0, 0, 320, 150));
            page->setImageWithURL(url, count(loaded), count(failed));
            pages.push_back(page);
        }
        auto carousel = std::make_shared<OrvelPageScrollView>(
            Rect::make(0, 20, 320, 150), std::int64_t(pages.size()),
            [&pages](std::int64_t page, std::shared_ptr<View>) { return pages[size_t(page)]; }, true);
        // The dots cover y 155 to 170, the bottom strip of the carousel (20 to 170), so they are
        // added after it to lie on top.
        auto dots = std::make_shared<HomeScrollPageControl>(Rect::make(0, 155, 320, 15));
        dots->setNumberOfPages(3);
        dots->dotColorCurrentPage = {1, 1, 1, 1};
        window->addSubview(carousel);
        window->addSubview(dots);

        auto tile = std::make_shared<ImageUrlView>(Rect::make(8, 180, 148, 120));
        // The same address as the second page; this view still reports its own result, so it
        // counts separately.
        tile->setImageWithURL(pictures[1], count(loaded), count(failed));
        auto broken = std::make_shared<ImageUrlView>(Rect::make(164, 180, 148, 120));
        broken->setImageWithURL(server().baseUrl() + "/pictures/ui-broken.jpg", count(loaded), count(failed));
        // The cropper takes what is left between the tiles and the 40-point grid: 218 points on
        // the tall screen, 130 on the short one.
        auto cropper =
            std::make_shared<ZelUrlImageCropperView>(Rect::make(0, 310, 320, height - 310 - 40), 3.0f, 0);
        cropper->setImageWithURL(pictures[2], count(loaded), count(failed));
        auto grid = std::make_shared<PageScrollView3>(Rect::make(0, height - 40, 320, 40), 4);
        for (int page = 0; page < grid->getCount(); ++page) {
            auto title = std::make_shared<Label>(Rect::make(0, 0, 320, 25));
            title->setText("常用功能 第" + std::to_string(page + 1) + "页");
            title->setTextAlignment(TextAlignment::Center);
            title->setBackgroundColor({1, 1, 1, 1});
            grid->addView(title, page);
        }
        for (const auto& view : std::initializer_list<std::shared_ptr<View>>{tile, broken, cropper, grid})
            window->addSubview(view);
        HeadlessHost host(window);
        // Six loads report: three pages, the tile, the broken picture and the cropper. Waiting for
        // the sum lets a wrong split show up in the check on failed instead of as a timeout.
        ASSERT_TRUE(waitForMain([&] { return loaded + failed == 6; }));
        host.settle();
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(host.findText("加载失败"));
        EXPECT_TRUE(host.shot(shotPath("pictures-" + std::to_string(int(height)))));
    }
}

}  // namespace
