/*
 * Drives the picture views through a headless window and a local HTTP server, mostly by serving a
 * PNG, starting a load and running the main loop until a callback comes. The loads check what a
 * view shows while it waits, at which pixel size it keeps the picture, and what becomes of an
 * answer or fetch that is no longer wanted. The croppers are handed decoded pictures and checked
 * by zoom, frame and scroll offset. The last two tests go through the picture cache, which has to
 * hold the first view's picture before a second view can be served from it. The animator, backing
 * stores, scaled pictures, cache and shell builders are shared by the process, so tests that
 * change them clear or restore them.
 */
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "model/ZelCacheImage.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/BackingStores.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/draw/ScaledPictures.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Window.h"
#include "tests/cameras/EmptyPictureCache.h"
#include "tests/support/FlatPng.h"
#include "tests/support/samplecity/HeldAnswers.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "ui/ImageBusyLayer.h"
#include "ui/ImageUrlFetches.h"
#include "ui/ImageUrlView.h"
#include "ui/ZelCropperView.h"
#include "ui/ZelUrlImageCropperView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace platform;

namespace {

// A picture of the size in one colour, as PNG bytes.
Bytes pngOf(int width, int height, std::uint32_t colour) {
    // The factors are widened before they are multiplied, so the pixel count is not worked out in
    // int. The picture is dereferenced unchecked, so callers must pass a size that gives a valid
    // one.
    auto image =
        Image::fromPixels(width, height, std::vector<std::uint32_t>(size_t(width) * size_t(height), colour));
    return *image->pngData();
}

// Hands back decoded pixels, for tests that give a view its picture directly without a server or a
// PNG decoder in between.
std::shared_ptr<Image> pictureOf(int width, int height) {
    return Image::fromPixels(width, height,
                             std::vector<std::uint32_t>(size_t(width) * size_t(height), 0xFF3377AAu));
}

// Runs the callbacks of one view load, counting them.
struct Outcome {
    // Both are counts rather than flags, so a callback that runs twice, or a load that both
    // completes and fails, shows up in the checks.
    int completed = 0;
    int failed = 0;
    // The callbacks hold a bare pointer to this object, so it must stay in place and outlive the
    // load it was given to. The tests keep it as a local and wait for the load before returning.
    std::function<void()> completion() {
        return [this] { ++completed; };
    }
    std::function<void()> failure() {
        return [this] { ++failed; };
    }
    // Turns true at the first callback of either kind. A test that wants to rule out a second one
    // has to keep the loop running afterwards.
    bool ended() const { return completed + failed > 0; }
};

// Joins the sample city's server to a window driven by a headless host, so one test can serve a
// picture, show it and tap on it.
class PictureViewsTest : public testsupport::SampleCityTest {
protected:
    // The base is set up first, and the host is then made over the window that already exists as a
    // member.
    void SetUp() override {
        SampleCityTest::SetUp();
        host = std::make_unique<HeadlessHost>(window);
    }
    // Registers the bytes under the path and returns the full address to load. A test keeps the
    // path itself when it wants to count requests, since the server's log is matched by path.
    std::string serve(const std::string& path, Bytes bytes, const std::string& type = "image/png") {
        server().serveFile(path, std::move(bytes), type);
        return server().baseUrl() + path;
    }
    // Compares whole paths and adds one for each match, so a repeated fetch of the same picture
    // gives 2 rather than passing unnoticed.
    int requestsFor(const std::string& path) const {
        int count = 0;
        for (const auto& request : server().requests()) count += request.path == path;
        return count;
    }

    // Declared before the host so that it is destroyed after it, members being destroyed in
    // reverse order.
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::unique_ptr<HeadlessHost> host;
};

// Follows one load from the busy look to the finished picture.
TEST_F(PictureViewsTest, APictureLoadsIntoTheViewAtTheSizeItShows) {
    const std::string url = serve("/pictures/ui-tile.png", pngOf(704, 576, 0xFF204080u));
    auto view = std::make_shared<ImageUrlView>(Rect::make(10, 10, 148, 120));
    window->addSubview(view);
    Outcome outcome;
    view->setImageWithURL(url, outcome.completion(), outcome.failure());
    // Checked before the main loop runs again: the view must count as loading, with its busy layer
    // showing, as soon as the call returns.
    EXPECT_TRUE(view->isGetting());
    EXPECT_FALSE(view->proccessingBackView().isHidden());
    ASSERT_TRUE(waitForMain([&] { return outcome.ended(); }));
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_TRUE(view->beenGetImage());
    EXPECT_FALSE(view->isGetting());
    EXPECT_TRUE(view->proccessingBackView().isHidden());
    ASSERT_NE(view->image(), nullptr);
    // Reduced to cover the view's 296 x 240 pixels, in the picture's proportions and its size in points.
    EXPECT_EQ(view->image()->width(), 296);
    // Covering 296 x 240 takes the larger of 296/704 = 0.4205 and 240/576 = 0.4167. At 0.4205 the
    // height is 242.2, which is rounded up to 243 so that the picture still covers the view.
    EXPECT_EQ(view->image()->height(), 243);
    EXPECT_DOUBLE_EQ(pointSize(*view->image()).width, 704);
}

// Drawing the view twice at scale 2 keeps a filtered raster of its picture when it filters it at all.
bool filtersItsPictureWhenDrawn(const View& view) {
    // The store is shared, so it is emptied first. Whatever it holds afterwards comes from the two
    // draws below.
    ScaledPictures::shared().clear();
    const auto surface = RenderSurface::create(view.bounds().size, 2);
    for (int frame = 0; frame < 2; ++frame) Renderer::render(view, *surface);
    return ScaledPictures::shared().count() > 0;
}

// A picture larger than its tile, along both sides or only one, is kept at the tile's pixels, loaded or
// fitted from a picture at hand (a cache hit) alike, however large it came (here a 1 M-pixel PNG of a
// few kilobytes, as a hostile server sends): no more than covers the tile, in the picture's proportions.
// The tile draws a copy filtered to its pixels in the background. (The picture cache itself is the last
// test's: its folder is fixed at first use.)
TEST_F(PictureViewsTest, APictureLargerThanItsTileIsKeptAtTheTilesPixelsAndItsTileFiltersNothingWhenDrawn) {
    struct Case {
        Size picture;
        Size kept;
        bool fitsFromMemory;  // too large to be at hand whole in a test
    };
    // A 140 x 120 tile is 280 x 240 pixels. For 704 x 576 the height decides: 240/576 = 0.4167
    // gives 293.3, rounded up to 294. For 2048 x 512 it is 240/512 = 0.46875, which gives 960.
    // Covering the tile with 400 x 140 would mean enlarging it by 240/140, so it keeps its own
    // pixels.
    const Case cases[] = {
        {{704, 576}, {294, 240}, true}, {{400, 140}, {400, 140}, true}, {{2048, 512}, {960, 240}, false}};
    for (const auto& c : cases) {
        const int width = int(c.picture.width), height = int(c.picture.height);
        const std::string name = std::to_string(width) + "x" + std::to_string(height);
        const std::string url =
            serve("/pictures/ui-large-" + name + ".png", testsupport::flatPng(width, height, 0xFF204080u));
        const auto loaded = std::make_shared<ImageUrlView>(Rect::make(0, 0, 140, 120));
        const auto fitted = std::make_shared<ImageUrlView>(Rect::make(0, 130, 140, 120));
        window->addSubview(loaded);
        window->addSubview(fitted);
        Outcome outcome;
        loaded->setImageWithURL(url, outcome.completion(), outcome.failure());
        // Starts as done when nothing is to be fitted, so that the wait below then depends on the
        // load alone.
        bool fittedDone = !c.fitsFromMemory;
        if (c.fitsFromMemory)
            fitted->setImageFittingInBackground(pictureOf(width, height), [&] { fittedDone = true; });
        // Both callbacks write to locals of this pass, and the fitting runs in the background, so
        // the tiles are measured after both have reported.
        ASSERT_TRUE(waitForMain([&] { return outcome.ended() && fittedDone; })) << name;
        for (const auto& tile : {loaded, fitted}) {
            // This tile was given no picture in the case that skips fitting, so there is nothing
            // to measure.
            if (tile == fitted && !c.fitsFromMemory) continue;
            ASSERT_NE(tile->image(), nullptr) << name;
            EXPECT_EQ(tile->image()->width(), int(c.kept.width)) << name;
            EXPECT_EQ(tile->image()->height(), int(c.kept.height)) << name;
            // The point width stays that of the picture as it came, however few pixels are kept:
            // 704 for a copy 294 pixels wide.
            EXPECT_DOUBLE_EQ(pointSize(*tile->image()).width, width) << name;
            EXPECT_FALSE(filtersItsPictureWhenDrawn(*tile)) << name;
        }
        // The window holds its subviews too, so without this the tiles of earlier cases would stay
        // in it under the next ones.
        loaded->removeFromSuperview();
        fitted->removeFromSuperview();
    }
}

// A picture set while the one before fades in shows in the very next frame, blended as the fade stands
// and as drawing the view afresh would blend it.
TEST_F(PictureViewsTest, APictureSetWhileAnotherFadesInShowsInTheNextFrame) {
    const std::string url = serve("/pictures/ui-fading.png", pngOf(296, 240, 0xFF204080u));
    // An opaque ground gives the half-faded picture something definite to blend with, so the pixel
    // read below depends on the picture and its opacity.
    window->setBackgroundColor(Color::white(1, 1));
    auto view = std::make_shared<ImageUrlView>(Rect::make(10, 10, 148, 120));
    window->addSubview(view);
    Outcome outcome;
    view->setImageWithURL(url, outcome.completion(), outcome.failure());
    ASSERT_TRUE(waitForMain([&] { return outcome.ended(); }));
    // The rest of the test means nothing unless the load has left a fade running, so this stops it
    // here if there is none.
    ASSERT_LT(Animator::shared().presentation(view->layer()).opacity, 1) << "the picture fades in";
    const auto surface = RenderSurface::create(window->bounds().size, 2);
    // Moves the clock on by one sixtieth of a second and draws, so the fade advances by known
    // steps and not by real time.
    const auto nextFrame = [&] {
        RunLoop::main().advance(1.0 / 60);
        Renderer::render(*window, *surface);
        // The view's middle is at (10 + 74, 10 + 60) = (84, 70) points, which at scale 2 is pixel
        // (168, 140).
        return surface->pixel(168, 140);  // the middle of the picture
    };
    // Four frames in all, about 0.07 seconds, put the fade under way with the first picture
    // already drawn several times. The new picture then has to replace what was drawn before.
    for (int frame = 0; frame < 3; ++frame) nextFrame();
    const std::uint32_t fading = nextFrame();
    EXPECT_TRUE(Renderer::writePNG(*window, shotPath("picture-fading-in"), 2));

    view->setImageDirectWithEffect(
        Image::fromPixels(296, 240, std::vector<std::uint32_t>(296 * 240, 0xFFE02020u)));
    // Exactly one frame after the new picture was set. A picture that waited for the fade to end
    // would not show here.
    const std::uint32_t shown = nextFrame();
    const auto alpha = Animator::shared().presentation(view->layer()).opacity;
    ASSERT_LT(alpha, 1) << "still fading";
    EXPECT_NE(shown, fading);
    // The clock is not advanced between the two draws, so both use the same opacity and their
    // pixels can be compared exactly.
    BackingStores::shared().setBudgetBytes(0);  // nothing kept: the tree drawn afresh
    Renderer::render(*window, *surface);
    // The budget belongs to the shared store, so it is put back before the check and later tests
    // draw with the usual one.
    BackingStores::shared().setBudgetBytes(BackingStores::kDefaultBudgetBytes);
    EXPECT_EQ(shown, surface->pixel(168, 140)) << "at alpha " << alpha;
}

// The server does answer this request, but with six bytes of text that cannot be decoded, so the
// failure comes from the content and not from the connection.
TEST_F(PictureViewsTest, AnAnswerThatIsNoPictureShowsTheFailureOnce) {
    const std::string url =
        serve("/pictures/ui-not-a-picture.png", Bytes{'<', 'h', 't', 'm', 'l', '>'}, "text/html");
    auto view = std::make_shared<ImageUrlView>(Rect::make(10, 10, 148, 120));
    window->addSubview(view);
    Outcome outcome;
    view->setImageWithURL(url, outcome.completion(), outcome.failure());
    ASSERT_TRUE(waitForMain([&] { return outcome.ended(); }));
    // The wait above ends at the first callback. Another second of running gives a repeated
    // failure or a late completion time to be counted.
    host->wait(1);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_FALSE(view->beenGetImage());
    // A reference to the view's own layer, so the checks after the later change of picture read
    // its state at that moment.
    const ImageBusyLayer& busy = view->proccessingBackView();
    EXPECT_FALSE(busy.isHidden());
    EXPECT_EQ(busy.layer().backgroundColor(), (Color{0, 0, 0, 1}));
    EXPECT_FALSE(busy.lbError().isHidden());
    EXPECT_EQ(busy.lbError().text(), "加载失败");
    EXPECT_EQ(busy.lbError().textColor(), (Color{1, 1, 1, 1}));
    // The failure text takes the place of the spinner, which must have stopped although the layer
    // itself stays visible.
    EXPECT_FALSE(busy.activityProccessingView().isAnimating());

    view->setImageDirectWithEffect(pictureOf(10, 10));  // leaves the failure look alone
    EXPECT_FALSE(busy.lbError().isHidden());
}

// A reused view must never show the picture of its previous subject.
TEST_F(PictureViewsTest, ANewLoadReplacesTheOneInFlight) {
    const std::string first = serve("/pictures/ui-first.png", pngOf(40, 40, 0xFFFF0000u));
    const std::string second = serve("/pictures/ui-second.png", pngOf(64, 32, 0xFF00FF00u));
    auto view = std::make_shared<ImageUrlView>(Rect::make(10, 10, 148, 120));
    window->addSubview(view);
    Outcome older, newer;
    view->setImageWithURL(first, older.completion(), older.failure());
    view->setImageWithURL(second, newer.completion(), newer.failure());
    // Waiting for the first address to be requested as well makes sure there really is an older
    // load to compete with the newer one.
    ASSERT_TRUE(waitForMain([&] { return newer.ended() && requestsFor("/pictures/ui-first.png") == 1; }));
    ASSERT_TRUE(testsupport::waitUntilQuiet());  // the older answer is in too
    host->wait(1);
    EXPECT_EQ(newer.completed, 1);
    // A replaced load reports nothing at all, neither completion nor failure, so its owner must
    // not count on a callback to tidy up.
    EXPECT_EQ(older.completed + older.failed, 0);
    ASSERT_NE(view->image(), nullptr);
    // 64 is the second picture's width and 40 the first's. Both are smaller than the view's 296 x
    // 240 pixels, so neither is reduced and the width tells them apart.
    EXPECT_EQ(view->image()->width(), 64);
}

// Views showing one address share one fetch of it, and each gets the picture at its own size.
TEST_F(PictureViewsTest, ViewsOfOneAddressShareOneFetch) {
    const std::string url = serve("/pictures/ui-shared.png", pngOf(600, 600, 0xFF204080u));
    // Neither view is put in the window: loading does not depend on that, and the sizes still come
    // out at two pixels to the point.
    const auto small = std::make_shared<ImageUrlView>(Rect::make(0, 0, 50, 50));
    const auto large = std::make_shared<ImageUrlView>(Rect::make(0, 60, 200, 200));
    Outcome smallOutcome, largeOutcome;
    small->setImageWithURL(url, smallOutcome.completion(), smallOutcome.failure());
    large->setImageWithURL(url, largeOutcome.completion(), largeOutcome.failure());
    ASSERT_TRUE(waitForMain([&] { return smallOutcome.ended() && largeOutcome.ended(); }));
    EXPECT_EQ(requestsFor("/pictures/ui-shared.png"), 1);
    ASSERT_TRUE(small->image() && large->image());
    // The 600 x 600 picture is reduced separately for each view: 50 points need 100 pixels and 200
    // points need 400. Sharing the fetch must not mean sharing the reduced copy.
    EXPECT_EQ(small->image()->width(), 100);
    EXPECT_EQ(large->image()->width(), 400);
}

// A fetch goes on while any view wants its address, and is given up once none does: one view went with
// its screen, the other was given no address (its row now shows a camera without a picture).
TEST_F(PictureViewsTest, AFetchIsGivenUpWhenNoViewWantsItsAddressAnyMore) {
    const std::string path = "/pictures/ui-abandoned.png";
    const std::string url = serve(path, pngOf(64, 64, 0xFF204080u));
    // The answer is held back so that the transfer stays unfinished while the views drop out.
    // Otherwise the counts below would depend on how fast the server is.
    const auto held = testsupport::HeldAnswers::holdAsServed(server(), path);
    auto gone = std::make_shared<ImageUrlView>(Rect::make(0, 0, 50, 50));
    const auto reused = std::make_shared<ImageUrlView>(Rect::make(0, 60, 50, 50));
    Outcome goneOutcome, reusedOutcome;
    gone->setImageWithURL(url, goneOutcome.completion(), goneOutcome.failure());
    reused->setImageWithURL(url, reusedOutcome.completion(), reusedOutcome.failure());
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    EXPECT_EQ(HttpTransport::shared().transfersUnfinished(), 1);

    // This was the view's one owner, as it was never added to the window, so it is destroyed here.
    // The transfer goes on because the other view still wants the address.
    gone.reset();
    EXPECT_EQ(HttpTransport::shared().transfersUnfinished(), 1);
    EtyModal::proccessImgUrlView(reused, std::nullopt, reusedOutcome.completion(), reusedOutcome.failure());
    // Read without running the loop in between: withdrawing the last interest cancels the transfer
    // within the call itself.
    EXPECT_EQ(HttpTransport::shared().transfersUnfinished(), 0);
    EXPECT_EQ(ImageUrlFetches::shared().fetchesUnderWay(), 0u);
    // The answer is let go after the fetch was given up, and the loop runs until quiet, so a late
    // arrival would have its chance to reach the view.
    held->release();
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_FALSE(reusedOutcome.ended());
    EXPECT_EQ(reused->image(), nullptr);
}

// Checks the starting zoom and position for both ways of filling, then panning to points of the
// picture at full zoom.
TEST_F(PictureViewsTest, TheCropperFitsCentresAndClampsPans) {
    struct Case {
        int fill;
        double zoom;
        Rect picture;  // where the picture shows in the scroll view's content
        Point offset;
    };
    // Covering 320 x 240 with 640 x 640 takes the larger ratio, 320/640 = 0.5. That gives 320 x
    // 320, scrolled down by (320 - 240) / 2 = 40 to centre it. Fitting takes the smaller, 240/640
    // = 0.375. That gives 240 x 240, moved right by (320 - 240) / 2 = 40 inside the content and
    // not scrolled.
    const Case cases[] = {
        {ZelZoomImageView::kFillCover, 0.5, Rect::make(0, 0, 320, 320), {0, 40}},
        {ZelZoomImageView::kFillFit, 0.375, Rect::make(40, 0, 240, 240), {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        auto cropper = std::make_shared<ZelUrlImageCropperView>(Rect::make(0, 0, 320, 240), 3.0f, c.fill);
        window->addSubview(cropper);
        cropper->setImage(pictureOf(640, 640), false);
        const ScrollView& scroll = cropper->getInnerScroll();
        EXPECT_DOUBLE_EQ(scroll.minimumZoomScale(), c.zoom);
        EXPECT_DOUBLE_EQ(scroll.zoomScale(), c.zoom);
        EXPECT_EQ(cropper->getInnerImgV()->frame(), c.picture);
        EXPECT_EQ(scroll.contentOffset(), c.offset);
        cropper->removeFromSuperview();
    }

    auto cropper = std::make_shared<ZelUrlImageCropperView>(Rect::make(0, 0, 320, 240), 3.0f, 0);
    window->addSubview(cropper);
    cropper->setImage(pictureOf(640, 640), false);
    cropper->setMaxScaleWithAnimate(false);  // 1920 x 1920 of content
    // The coordinates are the picture's own and are multiplied by the zoom of 3. Point 10 lies at
    // 30, and centring it would need an offset of (30 - 160, 30 - 120), which is negative and so
    // held at 0.
    cropper->setPanToCoorX(10, 10, false);
    EXPECT_EQ(cropper->getInnerScroll().contentOffset(), (Point{0, 0}));
    // The far side: 630 lies at 1890, and 1890 - 160 = 1730 is past the last offset of 1600, so
    // the pan stops there. Downwards, 1770 is likewise cut to 1680.
    cropper->setPanToCoorX(630, 630, false);
    EXPECT_EQ(cropper->getInnerScroll().contentOffset(), (Point{1920 - 320, 1920 - 240}));
    // The middle of the picture lies at 960 and needs no clamping, so it ends up exactly in the
    // middle of the view.
    cropper->setPanToCoorX(320, 320, false);
    EXPECT_EQ(cropper->getInnerScroll().contentOffset(), (Point{960 - 160, 960 - 120}));
}

TEST_F(PictureViewsTest, ThePlainCropperKeepsItsLimitsForANewPicture) {
    int zoomChanges = 0;
    ZelCropperView cropper(pictureOf(640, 640), Rect::make(0, 0, 320, 240), 2.0f, 1);
    // Set after construction, so the zoom chosen by the constructor is not counted.
    cropper.zoomChangeBlock = [&] { ++zoomChanges; };
    EXPECT_DOUBLE_EQ(cropper.getInnerScroll().zoomScale(), 0.375);
    cropper.setImage(pictureOf(100, 50), false);
    // Fitting 100 x 50 afresh would give min(320/100, 240/50) = 3.2. The limit and the content
    // size instead stay those of the first picture, 0.375 and 640 x 0.375 = 240.
    EXPECT_DOUBLE_EQ(cropper.getInnerScroll().minimumZoomScale(), 0.375);
    EXPECT_EQ(cropper.getInnerScroll().contentSize(), (Size{240, 240}));
    cropper.setMaxScaleWithAnimate(false);
    // One call in all: going to the largest zoom reports a change, and replacing the picture does
    // not.
    EXPECT_EQ(zoomChanges, 1);
}

// The cache is read off the main thread: a view given a cached picture while its lookup of another is
// still out shows the cached one, and the older address is never fetched.
TEST_F(PictureViewsTest, AViewReusedWhileItsCacheLookupIsOutShowsOnlyItsNewerPicture) {
    testsupport::EmptyPictureCache emptyCache;
    const std::string cached = serve("/pictures/ui-cached-wide.png", pngOf(320, 120, 0xFF2050A0u));
    const std::string older = serve("/pictures/ui-looked-up.png", pngOf(40, 40, 0xFFFF0000u));
    auto first = std::make_shared<ImageUrlView>(Rect::make(0, 0, 148, 120));
    window->addSubview(first);
    Outcome stored;
    EtyModal::proccessImgUrlView(first, cached, stored.completion(), stored.failure());
    // Waits for the address to appear among the cache's keys rather than for the completion, since
    // what follows needs the picture to be stored.
    ASSERT_TRUE(
        waitForMain([&] { return std::ranges::count(ZelCacheImage::sharedObj().CacheKeys(), cached); }));

    auto reused = std::make_shared<ImageUrlView>(Rect::make(0, 200, 148, 120));
    window->addSubview(reused);
    Outcome dropped, shown;
    // Both calls are made without running the loop between them, so the answer to the first lookup
    // cannot have been handled when the second call comes.
    EtyModal::proccessImgUrlView(reused, older, dropped.completion(), dropped.failure());
    EtyModal::proccessImgUrlView(reused, cached, shown.completion(), shown.failure());
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    host->wait(1);
    EXPECT_EQ(shown.completed, 1);
    EXPECT_FALSE(dropped.ended());
    // The older address is served and would have answered, so a count of 0 shows that it was not
    // asked for, not that asking failed.
    EXPECT_EQ(requestsFor("/pictures/ui-looked-up.png"), 0);
    ASSERT_NE(reused->image(), nullptr);
    EXPECT_EQ(reused->image()->width(), 320);  // the cached picture, not the older one
    EXPECT_TRUE(reused->beenGetImage());
}

// Takes one picture through its life in the cache: stored by a first view, read by a second, kept
// when clearing is declined and gone when it is confirmed.
TEST_F(PictureViewsTest, ASecondScreenReadsTheCacheAndConfirmedClearingEmptiesIt) {
    // The counts below are absolute, 1 after one load and 0 after clearing, so a picture left over
    // from another test would break them.
    testsupport::EmptyPictureCache emptyCache;
    const std::string url = serve("/pictures/ui-cached.png", pngOf(320, 240, 0xFF805020u));
    auto first = std::make_shared<ImageUrlView>(Rect::make(0, 0, 148, 120));
    window->addSubview(first);
    Outcome loaded;
    EtyModal::proccessImgUrlView(first, url, loaded.completion(), loaded.failure());
    ASSERT_TRUE(waitForMain([&] { return loaded.ended(); }));
    ASSERT_EQ(loaded.completed, 1);
    // A second wait, because the completion says that the view has its picture, not that the cache
    // has stored it.
    ASSERT_TRUE(waitForMain([&] { return ZelCacheImage::sharedObj().getCurrentCacheCount() == 1; }));

    // Forgets the first view's request, so that an empty log at the end proves the second view was
    // served without the network.
    server().clearRequests();
    auto second = std::make_shared<ImageUrlView>(Rect::make(0, 200, 148, 120));
    window->addSubview(second);
    bool pictureSetAtCompletion = false;
    // Notes the state at the moment of the call: the picture must already be in the view when the
    // completion runs.
    EtyModal::proccessImgUrlView(second, url, [&] { pictureSetAtCompletion = second->image() != nullptr; });
    ASSERT_TRUE(waitForMain([&] { return second->beenGetImage(); }));
    EXPECT_TRUE(pictureSetAtCompletion);
    EXPECT_TRUE(second->proccessingBackView().isHidden());
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(server().requests().empty());

    auto absent = std::make_shared<ImageUrlView>(Rect::make(0, 400, 148, 120));
    Outcome none;
    // With no address the failure look appears at once and neither callback runs, so a caller
    // waiting for one would wait for good.
    EtyModal::proccessImgUrlView(absent, std::nullopt, none.completion(), none.failure());
    EXPECT_FALSE(absent->proccessingBackView().lbError().isHidden());
    EXPECT_FALSE(none.ended());

    // Clearing asks first over the main window; "返回" clears nothing, "确认" clears.
    GlobalObjEty::ShellBuilders shell;
    // Tells the app which window to put its question over. The builder captures this fixture and
    // is kept globally, which is why it is replaced by an empty set before the test ends.
    shell.window = [this] { return window; };
    GlobalObjEty::setShellBuilders(shell);
    bool completed = false;
    EtyModal::clearCacheWithCompleted([&] { completed = true; });
    host->settle();
    ASSERT_TRUE(host->findText("确认删除缓存？"));
    // Declining must leave the picture stored and must not run the completion either, so a caller
    // hears nothing back.
    host->tap(*host->findText("返回"));
    host->settle();
    EXPECT_EQ(ZelCacheImage::sharedObj().getCurrentCacheCount(), 1);
    EXPECT_FALSE(completed);
    EtyModal::clearCacheWithCompleted([&] { completed = true; });
    host->settle();
    host->tap(*host->findText("确认"));
    host->settle();
    EXPECT_TRUE(host->findText("清理成功"));
    GlobalObjEty::setShellBuilders({});
    EXPECT_TRUE(completed);
    EXPECT_EQ(ZelCacheImage::sharedObj().getFileSize(), 0);
    EXPECT_EQ(ZelCacheImage::sharedObj().getCurrentCacheCount(), 0);
    // Also measures the caches folder itself, so the files must be gone from disk and not just
    // from the cache's own count.
    EXPECT_EQ(ZelCacheImage::folderSizeAtPath(AppHome::caches()), 0);
}

}  // namespace
