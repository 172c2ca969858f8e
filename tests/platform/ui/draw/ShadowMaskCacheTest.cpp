#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/draw/ShadowMaskCache.h"
#include "platform/ui/view/View.h"
#include "tests/support/AppTestFixture.h"

#include <cairo/cairo.h>  // the masks are cairo surfaces

#include <cstdint>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// A white screen with a rounded card casting a soft shadow.
struct ShadowedScreen {
    std::shared_ptr<View> screen = std::make_shared<View>(Rect::make(0, 0, 160, 200));
    std::shared_ptr<View> card = std::make_shared<View>(Rect::make(20, 30, 100, 60));

    ShadowedScreen() {
        screen->setBackgroundColor(Color::white(1, 1));
        card->setBackgroundColor({0.2, 0.5, 0.9, 1});
        card->layer().setCornerRadius(8);
        card->layer().setShadowOpacity(0.8);
        card->layer().setShadowRadius(6);
        card->layer().setShadowOffset({2, 4});
        screen->addSubview(card);
    }

    std::vector<std::uint32_t> pixels() const {
        const auto surface = RenderSurface::create(screen->bounds().size, 2);
        Renderer::render(*screen, *surface);
        std::vector<std::uint32_t> all;
        for (int y = 0; y < surface->pixelHeight(); ++y)
            for (int x = 0; x < surface->pixelWidth(); ++x) all.push_back(surface->pixel(x, y));
        return all;
    }
};

cairo_surface_t* maskOfBytes(int bytes) {
    return cairo_image_surface_create(CAIRO_FORMAT_A8, 4, bytes / 4);  // A8 rows of 4 bytes
}

class ShadowMaskCacheTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ShadowMaskCache::shared().clear();
    }
};

}  // namespace

TEST_F(ShadowMaskCacheTest, BlursAShadowOnceAndDrawsTheSamePixelsFromTheKeptMask) {
    ShadowedScreen shown;
    const auto first = shown.pixels();
    const auto made = ShadowMaskCache::shared().masksMade();
    EXPECT_EQ(shown.pixels(), first) << "a redraw from the kept mask";
    EXPECT_EQ(ShadowMaskCache::shared().masksMade(), made);

    // Moved, recoloured and faded, the card casts the same shape: no new blur, and the same pixels as a
    // shadow blurred afresh.
    shown.card->setFrame(Rect::make(33.5, 61.25, 100, 60));
    shown.card->layer().setShadowColor({0.4, 0, 0, 1});
    shown.card->layer().setShadowOpacity(0.5);
    const auto fromKept = shown.pixels();
    EXPECT_EQ(ShadowMaskCache::shared().masksMade(), made);
    ShadowMaskCache::shared().clear();
    EXPECT_EQ(shown.pixels(), fromKept);
    EXPECT_NE(fromKept, first);

    // A new size or blur is a new mask.
    shown.card->layer().setShadowRadius(9);
    shown.pixels();
    EXPECT_EQ(ShadowMaskCache::shared().masksMade(), made + 2);
}

TEST(ShadowMaskCache, KeepsWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    ShadowMaskCache cache(1000);
    int made = 0;
    const auto keep = [&](double width, int bytes) {
        cairo_surface_destroy(cache.mask({width, 1, 0, 1, 1}, [&] {
            ++made;
            return maskOfBytes(bytes);
        }));
    };
    keep(1, 400);
    keep(2, 400);
    keep(1, 400);  // used again: now the most recent
    EXPECT_EQ(made, 2);
    keep(3, 400);  // over the budget: the mask of width 2 goes
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_LE(cache.bytesUsed(), 1000u);
    keep(1, 400);
    EXPECT_EQ(made, 3);
    keep(2, 400);
    EXPECT_EQ(made, 4);

    keep(4, 4000);  // larger than the whole budget: used once, never kept
    keep(4, 4000);
    EXPECT_EQ(made, 6);
    EXPECT_LE(cache.bytesUsed(), 1000u);
}
