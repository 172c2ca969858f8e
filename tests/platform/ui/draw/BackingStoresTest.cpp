#include "platform/core/RunLoop.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/BackingStores.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/GradientLayer.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/ReferencePicture.h"

#include <cairo/cairo.h>  // the test view draws with cairo

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::shared_ptr<Image> checkerboard(std::uint32_t ink) {
    std::vector<std::uint32_t> pixels(8 * 8);
    for (int i = 0; i < 64; ++i) pixels[size_t(i)] = (i / 8 + i % 8) % 2 ? ink : 0xFFFFFFFF;
    return Image::fromPixels(8, 8, std::move(pixels));
}

std::vector<std::uint32_t> pixelsOf(const View& root, double scale) {
    const auto surface = RenderSurface::create(root.bounds().size, scale);
    if (!surface) return {};
    Renderer::render(root, *surface);
    std::vector<std::uint32_t> all;
    for (int y = 0; y < surface->pixelHeight(); ++y)
        for (int x = 0; x < surface->pixelWidth(); ++x) all.push_back(surface->pixel(x, y));
    return all;
}

// The same tree drawn with nothing kept: every view draws its content afresh.
std::vector<std::uint32_t> drawnDirectly(const View& root, double scale) {
    BackingStores::shared().setBudgetBytes(0);
    auto pixels = pixelsOf(root, scale);
    BackingStores::shared().setBudgetBytes(BackingStores::kDefaultBudgetBytes);
    return pixels;
}

// A view counting how often its content is drawn, into a raster or directly.
template <class Drawn>
class Counting : public Drawn {
public:
    using Drawn::Drawn;
    void drawContent(cairo_t* context) const override {
        ++draws;
        Drawn::drawContent(context);
    }
    mutable int draws = 0;
};
using CountingLabel = Counting<Label>;
using CountingPicture = Counting<ImageView>;

// A card on a white screen, at places within a pixel that a scroll or a layout can give: a label with a
// badge inside it, and a picture scaled up into its view (drawn directly) beside one shown pixel for
// pixel (kept), whose pixels can both change in place.
struct Card {
    std::shared_ptr<View> screen = std::make_shared<View>(Rect::make(0, 0, 200, 120));
    std::shared_ptr<View> card = std::make_shared<View>(Rect::make(0, 0, 200, 300));
    std::shared_ptr<CountingLabel> label = std::make_shared<CountingLabel>(Rect::make(12.3, 20.7, 120, 30));
    std::shared_ptr<View> badge = std::make_shared<View>(Rect::make(100, 5, 12, 12));
    std::shared_ptr<Image> art = checkerboard(0xFF0080FF);
    std::shared_ptr<ImageView> picture = std::make_shared<ImageView>(Rect::make(140.25, 60, 40, 40));
    std::shared_ptr<Image> icon = checkerboard(0xFF208020);
    std::shared_ptr<ImageView> iconView = std::make_shared<ImageView>(Rect::make(10.25, 80.5, 4, 4));

    Card() {
        screen->setBackgroundColor(Color::white(1, 1));
        screen->addSubview(card);
        label->setText("违法停车");
        label->setTextColor({0.1, 0.2, 0.6, 1});
        label->addSubview(badge);
        badge->setBackgroundColor({1, 0, 0, 1});
        picture->setImage(art);
        picture->setHighlightedImage(checkerboard(0xFFFF8000));
        icon->setScale(2);
        iconView->setImage(icon);
        card->addSubview(label);
        card->addSubview(picture);
        card->addSubview(iconView);
    }
};

class BackingStoresTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        BackingStores::shared().clear();
    }
};

}  // namespace

// Whatever changes a kept view's look, or a picture beside it, draws it again exactly as drawing it afresh
// would.
TEST_F(BackingStoresTest, EveryChangeOfLookIsRedrawnAsADirectDrawingWould) {
    struct Change {
        const char* what;
        std::function<void(Card&)> apply;
        double scale = 2;
    };
    const std::vector<Change> changes = {
        {"text", [](Card& c) { c.label->setText("超速行驶"); }},
        {"text colour",
         [](Card& c) {
             c.label->setTextColor({0.8, 0.1, 0.1, 1});
         }},
        {"font", [](Card& c) { c.label->setFont(Font::boldSystemFont(17)); }},
        {"alignment", [](Card& c) { c.label->setTextAlignment(TextAlignment::Right); }},
        {"text shadow",
         [](Card& c) {
             c.label->setShadowColor(Color{0, 0, 0, 0.5});
         }},
        {"picture", [](Card& c) { c.picture->setImage(checkerboard(0xFF00A000)); }},
        {"highlighted picture", [](Card& c) { c.picture->setHighlighted(true); }},
        {"content mode", [](Card& c) { c.picture->setContentMode(ContentMode::Center); }},
        {"picture's pixels, in place",
         [](Card& c) { c.art->editPixels([](auto& pixels) { pixels[9] = 0xFF000000; }); }},
        {"unscaled picture's pixels, in place",
         [](Card& c) { c.icon->editPixels([](auto& pixels) { std::ranges::fill(pixels, 0xFF803000); }); }},
        {"background colour",
         [](Card& c) {
             c.label->setBackgroundColor({0.9, 0.9, 0.5, 1});
         }},
        {"border",
         [](Card& c) {
             c.label->layer().setBorderWidth(2);
             c.label->layer().setBorderColor({0, 0.5, 0, 1});
         }},
        {"size", [](Card& c) { c.label->setFrame(Rect::make(12.3, 20.7, 70, 40)); }},
        {"picture's size", [](Card& c) { c.picture->setFrame(Rect::make(140.25, 60, 50, 30)); }},
        {"a subview",
         [](Card& c) {
             c.badge->setBackgroundColor({0, 0, 1, 1});
         }},
        {"place within a pixel",
         [](Card& c) {
             c.label->setCenter({c.label->center().x + 0.25, 35.2});
         }},
        {"scale", [](Card&) {}, 3},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        Card shown;
        pixelsOf(*shown.screen, 2);
        const auto before = pixelsOf(*shown.screen, 2);  // from the kept rasters
        change.apply(shown);
        pixelsOf(*shown.screen, change.scale);
        const auto after = pixelsOf(*shown.screen, change.scale);
        EXPECT_EQ(after, drawnDirectly(*shown.screen, change.scale));
        EXPECT_NE(after, before);
    }
}

TEST_F(BackingStoresTest, KeptViewsAreNotRedrawnAcrossAScrollAMoveOrAFade) {
    Card shown;
    const auto first = pixelsOf(*shown.screen, 2);  // drawn directly, the views noted
    const auto made = BackingStores::shared().rastersMade();
    EXPECT_EQ(pixelsOf(*shown.screen, 2), first) << "an unchanged frame, from rasters";
    EXPECT_EQ(BackingStores::shared().rastersMade(), made + 2) << "the label's and the unscaled picture's";
    const int draws = shown.label->draws;

    shown.card->setBounds(Rect::make(0, 10.5, 200, 300));  // scrolled by whole pixels
    const auto scrolled = pixelsOf(*shown.screen, 2);
    shown.card->setAlpha(0.6);
    shown.label->setCenter({shown.label->center().x + 20, shown.label->center().y});
    const auto fadedAndMoved = pixelsOf(*shown.screen, 2);
    EXPECT_EQ(BackingStores::shared().rastersMade(), made + 2) << "nothing inside was rasterised again";
    EXPECT_EQ(shown.label->draws, draws) << "nor drawn directly";

    // The composited frames look as drawing everything afresh would.
    EXPECT_EQ(fadedAndMoved, drawnDirectly(*shown.screen, 2));
    shown.card->setAlpha(1);
    shown.label->setCenter({shown.label->center().x - 20, shown.label->center().y});
    EXPECT_EQ(scrolled, drawnDirectly(*shown.screen, 2));
}

// A picture shown pixel for pixel at whole device pixels is its own raster: copying it keeps nothing. Half
// a device pixel off, it is filtered, and kept filtered.
TEST_F(BackingStoresTest, APictureLandingPixelForPixelKeepsNoRaster) {
    struct Case {
        double left;
        std::uint64_t rastersKept;
    };
    for (const Case c : {Case{10, 0}, Case{10.25, 1}}) {
        auto screen = std::make_shared<View>(Rect::make(0, 0, 40, 40));
        screen->setBackgroundColor(Color::white(1, 1));
        auto picture = std::make_shared<ImageView>(Rect::make(c.left, 20, 4, 4));
        const auto icon = checkerboard(0xFF208020);
        icon->setScale(2);
        picture->setImage(icon);
        screen->addSubview(picture);
        const auto made = BackingStores::shared().rastersMade();
        pixelsOf(*screen, 2);
        const auto shown = pixelsOf(*screen, 2);
        EXPECT_EQ(BackingStores::shared().rastersMade(), made + c.rastersKept) << c.left;
        EXPECT_EQ(shown, drawnDirectly(*screen, 2)) << c.left;
    }
}

TEST_F(BackingStoresTest, AViewBornWhereAnotherDiedNeverShowsTheOldRaster) {
    auto screen = std::make_shared<View>(Rect::make(0, 0, 100, 40));
    for (const char* text : {"一", "二", "三"}) {
        auto label = std::make_shared<Label>(Rect::make(0, 0, 100, 40));
        label->setText(text);
        screen->addSubview(label);
        pixelsOf(*screen, 2);
        EXPECT_EQ(pixelsOf(*screen, 2), drawnDirectly(*screen, 2)) << text;  // text: the very pixels
        label->removeFromSuperview();
    }
}

// A screen that leaves the window takes its rasters with it; a screen that stays keeps and uses its own.
TEST_F(BackingStoresTest, AViewLeavingItsWindowLetsGoOfItsRaster) {
    const auto window = std::make_shared<Window>(Rect::make(0, 0, 200, 240));
    const auto root = std::make_shared<View>(window->bounds());
    window->addSubview(root);
    Card closed, staying;
    staying.screen->setFrame(Rect::make(0, 120, 200, 120));
    root->addSubview(staying.screen);
    root->addSubview(closed.screen);
    pixelsOf(*root, 2);
    pixelsOf(*root, 2);
    const auto both = BackingStores::shared().bytesUsed();
    ASSERT_GT(both, 0u);

    closed.screen->removeFromSuperview();
    EXPECT_EQ(BackingStores::shared().bytesUsed() * 2, both) << "the two cards' rasters are alike";
    const auto made = BackingStores::shared().rastersMade();
    const int draws = staying.label->draws;
    pixelsOf(*root, 2);
    EXPECT_EQ(BackingStores::shared().rastersMade(), made);
    EXPECT_EQ(staying.label->draws, draws);
}

namespace {

// A picture tile fading in on a dark screen at scale 2, as a loaded picture does: the picture shown pixel
// for pixel, a white border, and a caption reaching below the tile.
struct FadingTile {
    std::shared_ptr<View> screen = std::make_shared<View>(Rect::make(0, 0, 120, 120));
    std::shared_ptr<CountingPicture> tile;
    std::shared_ptr<Label> caption = std::make_shared<Label>(Rect::make(0, 70, 80, 20));

    explicit FadingTile(double left = 10.5)
        : tile(std::make_shared<CountingPicture>(Rect::make(left, 20, 80, 80))) {
        screen->setBackgroundColor(Color::fromRGBA255(20, 30, 40));
        tile->setImage(picture(0xFF0080FF));
        tile->layer().setBorderWidth(1);
        tile->layer().setBorderColor(Color::white(1, 1));
        caption->setText("西长安街");
        caption->setTextColor(Color::white(1, 1));
        tile->addSubview(caption);
        tile->setAlpha(0.3);
        screen->addSubview(tile);
    }

    // Squares of ink on light grey, as many pixels as the tile has at scale 2.
    static std::shared_ptr<Image> picture(std::uint32_t ink) {
        constexpr int kSide = 160;
        std::vector<std::uint32_t> pixels(kSide * kSide);
        for (int i = 0; i < kSide * kSide; ++i)
            pixels[size_t(i)] = ((i / kSide) / 20 + (i % kSide) / 20) % 2 ? ink : 0xFFF0F0F0;
        auto image = Image::fromPixels(kSide, kSide, std::move(pixels));
        image->setScale(2);
        return image;
    }
};

// Whether two frames have the same pixels, each channel within `tolerance` levels.
::testing::AssertionResult sameFrames(const std::vector<std::uint32_t>& shown,
                                      const std::vector<std::uint32_t>& expected, int tolerance = 0) {
    if (shown.size() != expected.size()) return ::testing::AssertionFailure() << "the sizes differ";
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (testsupport::largestChannelDifference(shown[i], expected[i]) > tolerance && !differing++)
            first = i;
    if (!differing) return ::testing::AssertionSuccess();
    std::ostringstream pixels;
    pixels << std::hex << "0x" << shown[first] << " for 0x" << expected[first];
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at " << first << ": " << pixels.str();
}

using Frame = std::vector<std::uint32_t>;

// The frames of a fade, one after another at these alphas, each drawn by `draw` (at scale 2).
std::vector<Frame> framesAt(FadingTile& fading, const std::vector<double>& alphas,
                            Frame (*draw)(const View&, double)) {
    std::vector<Frame> frames;
    for (const double alpha : alphas) {
        fading.tile->setAlpha(alpha);
        frames.push_back(draw(*fading.screen, 2));
    }
    return frames;
}

// As the screen shows them, from what it keeps.
std::vector<Frame> fadeFrames(FadingTile& fading, const std::vector<double>& alphas) {
    return framesAt(fading, alphas, &pixelsOf);
}

// The same frames with nothing kept: the tree drawn into a group and blended each time.
std::vector<Frame> groupFrames(FadingTile& fading, const std::vector<double>& alphas) {
    return framesAt(fading, alphas, &drawnDirectly);
}

}  // namespace

// A fading view whose tree stays as it was is blended from a raster of the tree, made on its first frame:
// the tree is not drawn again, and every frame has the very pixels of drawing the tree into a group and
// blending that, at whole device pixels and between them.
TEST_F(BackingStoresTest, AFadingTreeIsBlendedFromItsKeptRasterWithAGroupsPixels) {
    const std::vector<double> alphas = {0.3, 0.32, 0.4, 0.55, 0.7, 0.9, 0.99};
    for (const double left : {10.5, 10.25}) {
        FadingTile fading(left);
        const auto shown = fadeFrames(fading, alphas);
        EXPECT_EQ(fading.tile->draws, 1) << "drawn once, into the tree's raster, at " << left;
        const auto group = groupFrames(fading, alphas);
        for (size_t i = 0; i < alphas.size(); ++i)
            EXPECT_TRUE(sameFrames(shown[i], group[i])) << "alpha " << alphas[i] << " at " << left;
    }
}

namespace {

// A tile faded until its tree's raster stands in for it, then changed by `change`. A rounded edge is drawn
// directly the first time and from a kept raster of its own afterwards, within a level.
void expectChangeShowsMidFade(FadingTile& fading, const std::function<void()>& change) {
    const auto before = fadeFrames(fading, {0.3, 0.4, 0.6}).back();  // the last from the tree's raster
    change();
    const auto after = fadeFrames(fading, {0.6, 0.6});
    const auto group = groupFrames(fading, {0.6}).back();
    EXPECT_TRUE(sameFrames(after[0], group, 1)) << "the first frame after the change";
    EXPECT_TRUE(sameFrames(after[1], group, 1)) << "the raster made of the changed tree";
    EXPECT_FALSE(sameFrames(after[1], before, 2)) << "the change shows";
}

}  // namespace

// Whatever changes in a fading tree shows in the next frame, as a group of the tree would show it.
TEST_F(BackingStoresTest, AChangeInsideAFadingTreeShowsAtOnce) {
    struct Change {
        const char* what;
        std::function<void(FadingTile&)> apply;
    };
    const std::vector<Change> changes = {
        {"picture", [](FadingTile& f) { f.tile->setImage(FadingTile::picture(0xFF00A000)); }},
        {"picture's pixels, in place",
         [](FadingTile& f) {
             std::const_pointer_cast<Image>(f.tile->image())->editPixels([](auto& pixels) {
                 std::ranges::fill(pixels, 0xFF803000);
             });
         }},
        {"caption", [](FadingTile& f) { f.caption->setText("长安街"); }},
        {"layout", [](FadingTile& f) { f.caption->setFrame(Rect::make(10, 60, 70, 20)); }},
        {"a subview added",
         [](FadingTile& f) {
             auto badge = std::make_shared<View>(Rect::make(4, 4, 10, 10));
             badge->setBackgroundColor({1, 0, 0, 1});
             f.tile->addSubview(badge);
         }},
        {"a subview hidden", [](FadingTile& f) { f.caption->setHidden(true); }},
        {"a subview's fill",
         [](FadingTile& f) {
             f.caption->setBackgroundColor({0, 0, 1, 1});
         }},
        {"a sublayer added",
         [](FadingTile& f) {
             auto stripe = std::make_shared<Layer>();
             stripe->setFrame(Rect::make(0, 80, 80, 6));  // under the caption, below the picture
             stripe->setBackgroundColor({1, 1, 0, 1});
             f.tile->layer().addSublayer(stripe);
         }},
        {"shadow",
         [](FadingTile& f) {
             f.tile->layer().setShadowOpacity(1);
             f.tile->layer().setShadowPath(ShadowPath{f.tile->bounds(), 0});
         }},
        {"border",
         [](FadingTile& f) {
             f.tile->layer().setBorderColor({1, 0, 0, 1});
         }},
        {"corners", [](FadingTile& f) { f.tile->layer().setCornerRadius(8); }},
        {"scrolled content", [](FadingTile& f) { f.tile->setBounds(Rect::make(0, 6, 80, 80)); }},
        {"size", [](FadingTile& f) { f.tile->setFrame(Rect::make(10.5, 20, 60, 80)); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        FadingTile fading;
        expectChangeShowsMidFade(fading, [&] { change.apply(fading); });
    }
}

// What a tree shows can change without its views telling: a spinner turning, a gradient's colours. Such a
// tree is drawn afresh every frame of its fade.
TEST_F(BackingStoresTest, AFadingTreeThatChangesUntoldIsDrawnAfreshEachFrame) {
    struct Case {
        const char* what;
        std::function<std::function<void()>(FadingTile&)> addAndChange;  // adds a part, gives its change
    };
    const std::vector<Case> cases = {
        {"spinner",
         [](FadingTile& f) {
             auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
             spinner->setCenter({40, 40});
             spinner->startAnimating();
             f.tile->addSubview(spinner);
             return [] { RunLoop::main().advance(0.25); };
         }},
        {"gradient",
         [](FadingTile& f) {
             auto gradient = std::make_shared<GradientLayer>();
             gradient->setFrame(Rect::make(0, 80, 80, 10));  // below the picture
             gradient->setColors({{1, 0, 0, 1}, {0, 0, 1, 1}});
             f.tile->layer().addSublayer(gradient);
             return [gradient] { gradient->setColors({{0, 1, 0, 1}, {1, 1, 0, 1}}); };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FadingTile fading;
        expectChangeShowsMidFade(fading, c.addAndChange(fading));
    }
}

// A fading tree's raster counts in the budget of the views' rasters, and goes with the view when it
// leaves its window.
TEST_F(BackingStoresTest, AFadingTreesRasterIsKeptWithinTheBudgetAndLeavesWithItsView) {
    const auto window = std::make_shared<Window>(Rect::make(0, 0, 120, 120));
    FadingTile fading;
    window->addSubview(fading.screen);
    fadeFrames(fading, {0.3, 0.4});
    EXPECT_GE(BackingStores::shared().bytesUsed(), size_t(160 * 180 * 4)) << "the tile and its caption";
    fading.tile->removeFromSuperview();
    EXPECT_LT(BackingStores::shared().bytesUsed(), 1024u) << "notes of drawings alone";

    // A budget too small for the tree's raster leaves the tree to be drawn into a group each frame.
    fading.screen->addSubview(fading.tile);
    BackingStores::shared().setBudgetBytes(160 * 160 * 4);
    const int draws = fading.tile->draws;
    const auto shown = fadeFrames(fading, {0.3, 0.4, 0.5});
    EXPECT_EQ(fading.tile->draws, draws + 3);
    const auto group = groupFrames(fading, {0.3, 0.4, 0.5});
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(sameFrames(shown[i], group[i])) << i;
    BackingStores::shared().setBudgetBytes(BackingStores::kDefaultBudgetBytes);
}

// Once a fade is over, its tree's raster serves the next tree of its size starting to fade, whose frame
// then takes no new memory: cleared first, so nothing of the first tree shows where the second draws
// nothing.
TEST_F(BackingStoresTest, AnEndedFadesRasterServesTheNextFadeCleared) {
    FadingTile first;
    fadeFrames(first, {0.3, 0.6, 1});
    const auto afterFirst = BackingStores::shared().bytesUsed();
    FadingTile second;
    second.caption->setText("东三环");
    second.tile->setImage(FadingTile::picture(0xFF00A000));
    const auto shown = fadeFrames(second, {0.3, 0.5});
    EXPECT_LT(BackingStores::shared().bytesUsed(), afterFirst + 1024) << "notes alone";
    const auto group = groupFrames(second, {0.3, 0.5});
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(sameFrames(shown[i], group[i])) << i;
}

namespace {

// A square of ink filling its extent, counting how often it is drawn.
class Tile : public View {
public:
    Tile() : View(Rect::make(0, 0, 10, 10)) {}
    std::optional<Rect> contentExtent(double) const override { return bounds(); }
    void drawContent(cairo_t* context) const override {
        ++draws;
        cairo_set_source_rgb(context, 0.5, 0, 0);
        cairo_paint(context);
    }
    mutable int draws = 0;
};

}  // namespace

TEST(BackingStores, KeepsWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    constexpr std::size_t kTileBytes = 10 * 10 * 4;
    constexpr std::size_t kBudget = 4 * kTileBytes + 64;  // four tiles and a note of a fifth
    BackingStores stores(kBudget);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* context = cairo_create(target);
    std::vector<Tile> tiles(6);
    // Drawn alike twice: the first time only notes the tile, unless its raster is kept.
    const auto draw = [&](size_t i) {
        stores.draw(context, tiles[i], tiles[i].bounds());
        EXPECT_TRUE(stores.draw(context, tiles[i], tiles[i].bounds())) << i;
    };

    for (size_t i = 0; i < 4; ++i) draw(i);
    draw(0);  // used again: now the most recent
    EXPECT_EQ(tiles[0].draws, 1);
    draw(4);  // over the budget: tile 1, the least recently used, goes
    EXPECT_EQ(stores.count(), 4u);
    EXPECT_LE(stores.bytesUsed(), kBudget);
    draw(0);
    draw(2);
    EXPECT_EQ(tiles[0].draws, 1);
    EXPECT_EQ(tiles[2].draws, 1);
    draw(1);
    EXPECT_EQ(tiles[1].draws, 2);
    EXPECT_EQ(stores.rastersMade(), 6u);

    // A raster larger than its share of the budget is drawn directly and never kept.
    tiles[5].setFrame(Rect::make(0, 0, 30, 30));
    EXPECT_FALSE(stores.draw(context, tiles[5], tiles[5].bounds()));
    EXPECT_FALSE(stores.draw(context, tiles[5], tiles[5].bounds()));
    EXPECT_EQ(tiles[5].draws, 0);

    stores.setBudgetBytes(0);
    EXPECT_EQ(stores.count(), 0u);
    EXPECT_EQ(stores.bytesUsed(), 0u);
    EXPECT_FALSE(stores.draw(context, tiles[0], tiles[0].bounds()));
    cairo_destroy(context);
    cairo_surface_destroy(target);
}

TEST(BackingStores, ATurnedOrStretchedContextDrawsDirectly) {
    BackingStores stores;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* context = cairo_create(target);
    Tile tile;
    cairo_rotate(context, 0.3);
    EXPECT_FALSE(stores.draw(context, tile, tile.bounds()));
    EXPECT_FALSE(stores.draw(context, tile, tile.bounds()));
    cairo_identity_matrix(context);
    cairo_scale(context, 2, 1);
    EXPECT_FALSE(stores.draw(context, tile, tile.bounds()));
    EXPECT_FALSE(stores.draw(context, tile, tile.bounds()));
    EXPECT_EQ(stores.count(), 0u);
    cairo_destroy(context);
    cairo_surface_destroy(target);
}
