// The busy list screen the frame benchmarks draw: a 320 x 568 screen of about 150 views (a gradient
// header, two rows of picture tiles, list rows, a tab bar) at scale 2.
#pragma once
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/BackingStores.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/GradientLayer.h"
#include "platform/ui/view/View.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace bench {

using namespace platform;

inline constexpr Rect kScreen{{0, 0}, {320, 568}};
inline constexpr double kScale = 2;
inline constexpr double kHeaderHeight = 64;
inline constexpr double kTabBarHeight = 49;
inline constexpr double kTileSide = 70;
inline constexpr double kRowHeight = 44;
// 64 + 2 * 78 + 8 = 228: an 8-point gap under the header, then two rows of 70-point tiles with 8
// points after each.
inline constexpr double kFirstRowTop = kHeaderHeight + 2 * (kTileSide + 8) + 8;

// A checkerboard of 8-pixel squares. The square's column and row are added, and an odd sum takes
// the tint: pixel (8, 0) gives 1 and is tinted, (8, 8) gives 2 and is light.
inline std::shared_ptr<Image> picture(int side, std::uint32_t tint) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels.push_back((x / 8 + y / 8) % 2 ? tint : 0xFFF0F0F0u);
    return Image::fromPixels(side, side, std::move(pixels));
}

// Callers pick from this list by index modulo its size, so it must not be empty.
inline std::vector<std::shared_ptr<Image>> samplePictures() {
    return {picture(72, 0xFF2A7AE2u), picture(72, 0xFFE2572Au), picture(72, 0xFF3AA655u)};
}

inline std::shared_ptr<Label> label(Rect frame, const char* text, double size, Color color) {
    auto view = std::make_shared<Label>(frame);
    view->setText(text);
    view->setFont(Font::systemFont(size));
    view->setTextColor(color);
    return view;
}

inline std::shared_ptr<View> roundedTile(Rect frame, double radius) {
    auto tile = std::make_shared<View>(frame);
    tile->setBackgroundColor(Color::white(1, 1));
    tile->layer().setCornerRadius(radius);
    tile->layer().setBorderWidth(1);
    tile->layer().setBorderColor(Color::fromRGBA255(200, 200, 205));
    // Clipping follows the rounded corners, so a picture that fills the tile's top is cut to them
    // as well.
    tile->setClipsToBounds(true);
    return tile;
}

inline void addHeader(View& screen) {
    auto header = std::make_shared<View>(Rect::make(0, 0, 320, kHeaderHeight));
    auto gradient = std::make_shared<GradientLayer>();
    // A sublayer's frame is in the header's own coordinates, hence bounds() and not frame().
    gradient->setFrame(header->bounds());
    gradient->setColors({Color::fromRGBA255(20, 90, 200), Color::fromRGBA255(60, 140, 230)});
    // Goes in before the labels so that they are drawn over the gradient.
    header->layer().addSublayer(gradient);
    header->addSubview(label(Rect::make(100, 24, 120, 36), "路况监控", 20, Color::white(1, 1)));
    header->addSubview(label(Rect::make(6, 2, 60, 16), "中国移动", 11, Color::white(1, 1)));
    header->addSubview(label(Rect::make(140, 2, 40, 16), "18:30", 11, Color::white(1, 1)));
    header->addSubview(label(Rect::make(280, 2, 34, 16), "87%", 11, Color::white(1, 1)));
    screen.addSubview(header);
}

inline std::shared_ptr<View> countBadge(Rect frame, const char* count) {
    // Half the height as radius gives round ends: a 22 x 16 badge gets 8, a 26 x 20 one gets 10.
    auto badge = roundedTile(frame, frame.height() / 2);
    // Replaces the white that roundedTile has set; the grey border stays.
    badge->setBackgroundColor(Color::fromRGBA255(220, 40, 40));
    badge->addSubview(
        label(Rect::make(6, 2, frame.width() - 8, frame.height() - 4), count, 11, Color::white(1, 1)));
    return badge;
}

// Two rows of four tiles, each a picture with a caption and a count.
inline void addTiles(View& screen, const std::vector<std::shared_ptr<Image>>& pictures) {
    const char* captions[] = {"违章查询", "限行提醒", "路况监控", "事故快处"};
    for (int i = 0; i < 8; ++i) {
        // The remainder is the column and the quotient the row: tile 5 is column 1, row 1, at left
        // 86 and top 150. The fourth column ends at 8 + 3 * 78 + 70 = 312, which leaves the same 8
        // points on the right.
        const double left = 8 + (i % 4) * (kTileSide + 8),
                     top = kHeaderHeight + 8 + (i / 4) * (kTileSide + 8);
        auto tile = roundedTile(Rect::make(left, top, kTileSide, kTileSide), 10);
        auto icon = std::make_shared<Button>(Rect::make(0, 0, kTileSide, 50));
        icon->setBackgroundImage(pictures[size_t(i) % pictures.size()]);
        tile->addSubview(icon);
        tile->addSubview(
            label(Rect::make(4, 50, kTileSide - 8, 20), captions[i % 4], 12, {0.2, 0.2, 0.2, 1}));
        // Added after the picture so that it lies on top, 4 points in from the tile's right edge
        // (44 + 22 = 66 of 70).
        tile->addSubview(countBadge(Rect::make(kTileSide - 26, 4, 22, 16), "3"));
        screen.addSubview(tile);
    }
}

// What one list row shows in its 320 x 44 points: a picture, a title, a detail, a time, a status dot and
// word, a rounded badge with a count, a disclosure sign and a separator. The title label comes back.
inline std::shared_ptr<Label> addRowContent(View& row, const std::shared_ptr<Image>& icon) {
    auto button = std::make_shared<Button>(Rect::make(8, 4, 36, 36));
    // Resized while the row is built, so this work stays outside the loop that BM_RenderFullFrame
    // times.
    button->setImage(icon->resized(36, 36));
    row.addSubview(button);
    auto title = label(Rect::make(52, 3, 180, 20), "人民路与解放路交叉口", 15, {0, 0, 0, 1});
    row.addSubview(title);
    row.addSubview(label(Rect::make(52, 23, 180, 16), "由东向西 京A12345", 12, {0.4, 0.4, 0.4, 1}));
    row.addSubview(label(Rect::make(236, 4, 44, 16), "18:30", 11, {0.5, 0.5, 0.5, 1}));
    // A radius of half the side turns the 10-point square into a circle.
    auto dot = roundedTile(Rect::make(236, 26, 10, 10), 5);
    dot->setBackgroundColor(Color::fromRGBA255(40, 180, 60));
    row.addSubview(dot);
    row.addSubview(label(Rect::make(248, 22, 30, 16), "畅通", 11, {0.2, 0.6, 0.2, 1}));
    row.addSubview(countBadge(Rect::make(278, 12, 26, 20), "12"));
    row.addSubview(label(Rect::make(307, 12, 10, 20), "›", 16, {0.6, 0.6, 0.6, 1}));
    // Half a point is one pixel at scale 2. The line starts level with the title and runs to the
    // right edge, 52 + 268 = 320.
    auto separator = std::make_shared<View>(Rect::make(52, kRowHeight - 0.5, 268, 0.5));
    separator->setBackgroundColor({0.8, 0.8, 0.8, 1});
    row.addSubview(separator);
    return title;
}

inline void addRows(View& screen, const std::vector<std::shared_ptr<Image>>& pictures) {
    // Rows start at 228, 272 and so on while the top is still on the screen. The eighth starts at
    // 536 and runs to 580, past the bottom at 568; a ninth would start at 580 and is not made.
    for (int row = 0; kFirstRowTop + row * kRowHeight < kScreen.height(); ++row) {
        auto cell = std::make_shared<View>(Rect::make(0, kFirstRowTop + row * kRowHeight, 320, kRowHeight));
        cell->setBackgroundColor(Color::white(1, 1));
        addRowContent(*cell, pictures[size_t(row) % pictures.size()]);
        screen.addSubview(cell);
    }
}

// Five items across the bottom, each a picture above a caption, drawn over the list.
inline void addTabBar(View& screen, const std::vector<std::shared_ptr<Image>>& pictures) {
    auto bar = std::make_shared<View>(Rect::make(0, kScreen.height() - kTabBarHeight, 320, kTabBarHeight));
    // Slightly transparent, so the rows that reach below the bar's top at 519 still show through
    // and have to be blended with it.
    bar->setBackgroundColor({0.1, 0.1, 0.12, 0.95});
    const char* titles[] = {"首页", "路况", "违章", "资讯", "更多"};
    for (int i = 0; i < 5; ++i) {
        // Five items of 64 points fill the 320 exactly.
        auto item = std::make_shared<Button>(Rect::make(i * 64, 0, 64, 34));
        item->setImage(pictures[size_t(i) % pictures.size()]->resized(26, 26));
        bar->addSubview(item);
        bar->addSubview(label(Rect::make(i * 64 + 22, 34, 40, 14), titles[i], 10, Color::white(0.8, 1)));
    }
    screen.addSubview(bar);
}

// Counts the view itself and everything below it. The views added in this header come to 145: the
// screen, 5 for the header, 8 * 5 for the tiles, 8 * 11 for the rows and 11 for the tab bar. The
// gradient is a layer and does not count.
inline size_t countViews(const View& view) {
    size_t count = 1;
    for (const auto& subview : view.subviews()) count += countViews(*subview);
    return count;
}

// Holds the view tree and the surface it is drawn on, 640 x 1136 pixels at scale 2. Both exist
// before the constructor body runs, which adds the parts from back to front: the tab bar comes
// last because the list runs under it.
struct SampleScreen {
    std::shared_ptr<View> screen = std::make_shared<View>(kScreen);
    std::unique_ptr<RenderSurface> surface = RenderSurface::create(kScreen.size, kScale);

    SampleScreen() {
        screen->setBackgroundColor(Color::fromRGBA255(240, 240, 244));
        const auto pictures = samplePictures();
        addHeader(*screen);
        addTiles(*screen, pictures);
        addRows(*screen, pictures);
        addTabBar(*screen, pictures);
        Renderer::render(*screen, *surface);  // measure and cache the texts once, as a shown screen has
    }

    // Built at the first call and kept until the process ends. Benchmarks that use it share one
    // tree, so a change one of them makes is seen by those that run later.
    static SampleScreen& shared() {
        static SampleScreen screen;
        return screen;
    }
};

// The whole sample screen drawn again: the yardstick the other frame benchmarks are held against.
inline void BM_RenderFullFrame(benchmark::State& state) {
    // Fetched before the loop, so that building the screen and its first render are not timed.
    SampleScreen& sample = SampleScreen::shared();
    for (auto _ : state) {
        Renderer::render(*sample.screen, *sample.surface);
        // Marks the pixels as used, so the compiler cannot drop the drawing as work without a
        // result.
        benchmark::DoNotOptimize(sample.surface->data());
    }
    state.counters["views"] = double(countViews(*sample.screen));
}

// The same frame with every view's content drawn afresh, as before views kept their rasters.
inline void BM_RenderFullFrameDrawnAfresh(benchmark::State& state) {
    // With no budget the stores have no room to keep rasters between frames.
    platform::BackingStores::shared().setBudgetBytes(0);
    BM_RenderFullFrame(state);
    // The stores are shared by the whole process, so later benchmarks would run without kept
    // rasters if this were left out. It sets the default, not whatever budget was in force before.
    platform::BackingStores::shared().setBudgetBytes(platform::BackingStores::kDefaultBudgetBytes);
}

}  // namespace bench
