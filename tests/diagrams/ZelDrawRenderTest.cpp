#include "diagrams/ZelDrawRender.h"

#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/QuietNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Pictures drawn as text, one character a pixel.
const std::map<char, std::uint32_t> kPixels = {
    {'.', 0xFFF0F0F0}, {'#', 0xFFC2C2C2},                                        // ground, road grey
    {'n', 0xFFC2C2C3}, {'m', 0xFFC3C2C2},                                        // greys that miss by one
    {'a', 0x80C2C2C2},                                                           // road grey at half alpha
    {'g', 0xFF14FF00}, {'s', 0xFFFF5700}, {'c', 0xFFFF0000}, {'d', 0xFF141414},  // the four fills
    {'h', 0x8014FF00},                                                           // smooth at half alpha
};

std::shared_ptr<platform::Image> pictureOf(const std::vector<std::string>& rows) {
    std::vector<std::uint32_t> pixels;
    for (const std::string& row : rows)
        for (const char c : row) pixels.push_back(kPixels.at(c));
    return platform::Image::fromPixels(int(rows[0].size()), int(rows.size()), std::move(pixels));
}

std::vector<std::string> rowsOf(const platform::Image& image) {
    std::vector<std::string> rows(size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            char shown = '?';
            for (const auto& [c, pixel] : kPixels)
                if (pixel == image.pixel(x, y)) shown = c;
            rows[size_t(y)] += shown;
        }
    }
    return rows;
}

struct Case {
    const char* name;
    std::vector<std::string> picture;
    std::vector<ZelDrawPoint> points;         // attached before confiDic
    std::vector<ZelDrawPoint> attachedLater;  // attached after it
    std::vector<ZelDrawStatis> states;
    std::vector<std::string> expected;
};

const Case kCases[] = {
    {"a picture without road comes back unchanged",
     {"....", ".nm."},
     {{"L1", 1, 1}},
     {},
     {{"L1", 2}},
     {"....", ".nm."}},
    {"one region shared by two links takes the first attached",
     {"######", "......"},
     {{"L1", 5, 0}, {"L2", 0, 0}},
     {},
     {{"L1", 2}, {"L2", 1}},
     {"cccccc", "......"}},
    {"regions touching at a corner stay apart",
     {"##..", "##..", "..##", "..##"},
     {{"L1", 0, 0}, {"L2", 3, 3}},
     {},
     {{"L1", 1}, {"L2", 2}},
     {"ss..", "ss..", "..cc", "..cc"}},
    {"near-miss greys are not road, road grey at any alpha is, and keeps its alpha",
     {"#n#", "a#m"},
     {{"L1", 0, 0}},
     {},
     {},
     {"gn#", "hgm"}},
    {"two points of one id both take its state, and the later state of the id wins",
     {"#.#", "..."},
     {{"L1", 0, 0}, {"L1", 2, 0}},
     {},
     {{"L1", 1}, {"L1", 2}},
     {"c.c", "..."}},
    {"a list naming none of the links paints them smooth",
     {"#.#"},
     {{"L1", 0, 0}, {"L2", 2, 0}},
     {},
     {{"X9", 2}},
     {"g.g"}},
    {"no state paints dark, an invalid state paints nothing and leaves the region to the next seed",
     {"##.##.#"},
     {{"L1", 0, 0}, {"L2", 3, 0}, {"L3", 4, 0}, {"L4", 6, 0}},
     {},
     {{"L1", -1}, {"L2", 7}, {"L3", 1}, {"L4", -2}},
     {"dd.ss.#"}},
    {"seeds off the picture or off the road paint nothing, the others still paint",
     {"#.#", "###"},
     {{"L1", -1, 1}, {"L2", 3, 0}, {"L3", 1, 0}, {"L4", 0, 0}, {"L5", 0, 2}},
     {},
     {{"L1", 2}, {"L2", 2}, {"L3", 2}, {"L4", 1}, {"L5", 2}},
     {"s.s", "sss"}},
    {"a link attached after the index was built takes no state but smooth",
     {"#.#"},
     {{"L1", 0, 0}},
     {{"L2", 2, 0}},
     {{"L1", 2}, {"L2", 2}},
     {"c.g"}},
};

TEST(ZelDrawRender, ColoursEachLinkRegionAsItsStateSays) {
    for (const Case& c : kCases) {
        auto render = ZelDrawRender::initWithImage(pictureOf(c.picture));
        render->createInfos();
        for (const ZelDrawPoint& point : c.points) render->attachPoint(point);
        render->confiDic();
        for (const ZelDrawPoint& point : c.attachedLater) render->attachPoint(point);
        render->readStatis(c.states);
        const auto picture = render->renderImg();
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(rowsOf(*picture), c.expected) << c.name;
        // A second render starts from the grey picture again, on the regions the first one found.
        render->readStatis({});
        const auto again = render->renderImg();
        ASSERT_TRUE(again) << c.name;
        EXPECT_EQ(rowsOf(*render->attachImg()), c.picture) << c.name << ": the base picture changed";
    }
}

// The fill as it reads in words: a plain stack of pixels, each spreading to its four neighbours.
void referenceFill(std::vector<std::uint32_t>& pixels, int w, int h, int x0, int y0, std::int32_t state) {
    const std::map<std::int32_t, std::uint32_t> colours = {
        {-1, 0x141414}, {0, 0x14FF00}, {1, 0xFF5700}, {2, 0xFF0000}};
    std::vector<std::pair<int, int>> stack{{x0, y0}};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (x < 0 || x >= w || y < 0 || y >= h) continue;
        std::uint32_t& pixel = pixels[size_t(y) * size_t(w) + size_t(x)];
        if ((pixel & 0xFFFFFF) != 0xC2C2C2 || !colours.contains(state)) continue;
        pixel = (pixel & 0xFF000000) | colours.at(state);
        for (const auto& next : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
            stack.push_back(next);
    }
}

// Small pictures of scattered greys give many tiny regions touching at corners; large ones of long
// roads give runs longer than a row's scan word and pictures larger than the render's copy pieces,
// with runs crossing from one piece into the next; flat pictures have rows wider than a copy piece.
// Rows of whole scan words end runs only in the word after the row.
struct RandomPictures {
    const char* name;
    int rounds;
    int minWidth, widthRange;
    int minHeight, heightRange;
    std::vector<std::uint32_t> choices;  // drawn with equal chance
};

const std::vector<std::uint32_t> kMostlyRoad = {0xFFC2C2C2, 0xFFC2C2C2, 0xFFC2C2C2, 0xFFC2C2C2,
                                                0xFFC2C2C2, 0xFFC2C2C2, 0xFFC2C2C2, 0xFFC2C2C2,
                                                0x40C2C2C2, 0xFFC2C2C3, 0xFFF0F0F0, 0xFFF0F0F0};

const RandomPictures kRandomPictures[] = {
    {"scattered greys",
     40,
     8,
     60,
     8,
     60,
     {0xFFC2C2C2, 0xFFC2C2C2, 0xFFC2C2C2, 0x40C2C2C2, 0xFFC2C2C3, 0xFFF0F0F0}},
    {"long roads", 6, 130, 150, 130, 150, kMostlyRoad},
    {"flat and wide", 3, 4097, 200, 2, 6, kMostlyRoad},
    {"rows of whole scan words, road up to their ends", 4, 128, 1, 4, 20, kMostlyRoad},
};

TEST(ZelDrawRender, EqualsAPlainFourNeighbourFillOnRandomPictures) {
    std::mt19937 random(20240611);
    for (const RandomPictures& kind : kRandomPictures) {
        for (int round = 0; round < kind.rounds; ++round) {
            const int w = kind.minWidth + int(random() % unsigned(kind.widthRange));
            const int h = kind.minHeight + int(random() % unsigned(kind.heightRange));
            std::vector<std::uint32_t> base(size_t(w) * size_t(h));
            for (auto& pixel : base) pixel = kind.choices[random() % kind.choices.size()];
            auto render = ZelDrawRender::initWithImage(platform::Image::fromPixels(w, h, base));
            render->createInfos();
            const int seeds = 1 + int(random() % 30);
            for (int i = 0; i < seeds; ++i) {
                render->attachPoint({"L" + std::to_string(i), int(random() % unsigned(w + 4)) - 2,
                                     int(random() % unsigned(h + 4)) - 2, 0});
            }
            render->confiDic();
            for (int pass = 0; pass < 3;
                 ++pass) {  // the first render finds the regions, the others reuse them
                std::vector<ZelDrawStatis> states;
                for (int i = 0; i < seeds; ++i)
                    states.push_back({"L" + std::to_string(i), int(random() % 6) - 2});
                render->readStatis(states);
                std::vector<std::uint32_t> expected = base;
                for (const ZelDrawPoint& point : render->attachPointInfos())
                    referenceFill(expected, w, h, point.picX, point.picY, point.statisType);
                const auto picture = render->renderImg();
                ASSERT_TRUE(picture);
                ASSERT_EQ(picture->pixels(), expected)
                    << kind.name << ", round " << round << ", pass " << pass;
            }
        }
    }
}

class ZelDrawRenderOnMain : public testsupport::AppTest {
protected:
    // A render of one link's point on a road two pixels long.
    static std::shared_ptr<ZelDrawRender> oneLinkRender() {
        auto render = ZelDrawRender::initWithImage(pictureOf({"##"}));
        render->createInfos();
        render->attachPoint({"L1", 0, 0});
        render->confiDic();
        return render;
    }

    // Starts a batch over the render that draws its link congested; its picture lands in `delivered`.
    static void renderCongestedBatch(const std::shared_ptr<ZelDrawRender>& render,
                                     std::shared_ptr<platform::Image>& delivered) {
        ZelDrawRender::renderAllWithStatis(
            {render},
            [] {
                return std::vector<ZelDrawStatis>{{"L1", 2}};
            },
            [&delivered](std::size_t, std::shared_ptr<platform::Image> picture) {
                delivered = std::move(picture);
            });
    }
};

TEST_F(ZelDrawRenderOnMain, HandsTheBackgroundRenderBackOnTheMainThreadFromAStateSnapshot) {
    auto render = ZelDrawRender::initWithImage(pictureOf({"##"}));
    render->createInfos();
    render->attachPoint({"L1", 0, 0});
    render->confiDic();
    render->readStatis({{"L1", 2}});
    std::shared_ptr<platform::Image> delivered;
    bool onMain = false;
    render->renderImgWithCompleted([&](std::shared_ptr<platform::Image> picture) {
        delivered = std::move(picture);
        onMain = platform::RunLoop::main().isLoopThread();
    });
    render->readStatis({{"L1", 1}});  // after the render was queued: it must not see this
    ASSERT_TRUE(waitForMain([&] { return delivered != nullptr; }));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(rowsOf(*delivered), (std::vector<std::string>{"cc"}));
}

// One state list for several renders: read once on the background queue, applied through each
// render's own index, the pictures handed back on the main thread with their render's index.
TEST_F(ZelDrawRenderOnMain, RendersAllFromOneStateListReadOffTheMainThread) {
    std::vector<std::shared_ptr<ZelDrawRender>> renders;
    for (const auto& [picture, id] : {std::pair{"##.", "A"}, {".##", "B"}}) {
        renders.push_back(ZelDrawRender::initWithImage(pictureOf({picture})));
        renders.back()->createInfos();
        renders.back()->attachPoint({id, 1, 0});
        renders.back()->confiDic();
    }
    renders[1]->attachPoint({"A", 2, 0});  // after confiDic: no state reaches it
    bool readOnMain = true;
    std::map<std::size_t, std::shared_ptr<platform::Image>> delivered;
    bool deliveredOnMain = true;
    ZelDrawRender::renderAllWithStatis(
        renders,
        [&] {
            readOnMain = platform::RunLoop::main().isLoopThread();
            return std::vector<ZelDrawStatis>{{"A", 2}, {"B", 1}, {"A", -1}};
        },
        [&](std::size_t render, std::shared_ptr<platform::Image> picture) {
            deliveredOnMain = deliveredOnMain && platform::RunLoop::main().isLoopThread();
            delivered[render] = std::move(picture);
        });
    ASSERT_TRUE(waitForMain([&] { return delivered.size() == 2; }));
    EXPECT_FALSE(readOnMain);
    EXPECT_TRUE(deliveredOnMain);
    ASSERT_TRUE(delivered[0] && delivered[1]);
    EXPECT_EQ(rowsOf(*delivered[0]), (std::vector<std::string>{"dd."}));
    EXPECT_EQ(rowsOf(*delivered[1]), (std::vector<std::string>{".ss"}));
    EXPECT_EQ(renders[0]->attachPointInfos()[0].statisType, -1) << "the points show the states drawn";
    EXPECT_EQ(renders[1]->attachPointInfos()[0].statisType, 1);
    EXPECT_EQ(renders[1]->attachPointInfos()[1].statisType, 0);
}

// The states a batch drew stay with the render: a later render of its own draws them again.
TEST_F(ZelDrawRenderOnMain, ARenderAfterABatchDrawsTheBatchStates) {
    const auto render = oneLinkRender();
    std::shared_ptr<platform::Image> delivered;
    renderCongestedBatch(render, delivered);
    ASSERT_TRUE(waitForMain([&] { return delivered != nullptr; }));
    const auto again = render->renderImg();
    ASSERT_TRUE(again);
    EXPECT_EQ(rowsOf(*again), (std::vector<std::string>{"cc"}));
}

// A list applied on the main thread while a batch renders is newer: the batch's states, handed back
// later, do not overwrite it.
TEST_F(ZelDrawRenderOnMain, ABatchHandedBackLateLeavesNewerStatesOnThePoints) {
    const auto render = oneLinkRender();
    std::shared_ptr<platform::Image> delivered;
    renderCongestedBatch(render, delivered);
    render->readStatis({{"L1", 1}});
    ASSERT_TRUE(waitForMain([&] { return delivered != nullptr; }));
    EXPECT_EQ(rowsOf(*delivered), (std::vector<std::string>{"cc"}));
    EXPECT_EQ(render->attachPointInfos()[0].statisType, 1);
}

// A refresh holds one buffer per render that can run at once: a render waits until an earlier one's
// picture has been taken on the main thread and the picture it replaced let go, then works in that
// buffer instead of making one while the old picture is still shown.
TEST_F(ZelDrawRenderOnMain, ARefreshRendersInTheBuffersOfThePicturesItReplaces) {
    constexpr std::size_t kDiagrams = 6;
    std::vector<std::shared_ptr<ZelDrawRender>> renders;
    for (std::size_t i = 0; i < kDiagrams; ++i) {
        renders.push_back(ZelDrawRender::initWithImage(pictureOf({"##", "#."})));
        renders.back()->createInfos();
        renders.back()->attachPoint({"L1", 0, 0});
        renders.back()->confiDic();
    }
    std::vector<std::shared_ptr<platform::Image>> shown(kDiagrams);
    const auto refresh = [&](std::int32_t state) {
        std::set<const std::uint32_t*> buffers;
        std::size_t delivered = 0;
        ZelDrawRender::renderAllWithStatis(
            renders,
            [state] {
                return std::vector<ZelDrawStatis>{{"L1", state}};
            },
            [&](std::size_t render, std::shared_ptr<platform::Image> picture) {
                ++delivered;
                if (!picture) return;
                buffers.insert(picture->pixels().data());
                ZelDrawRender::letGo(std::exchange(shown[render], std::move(picture)));
            });
        // All that can run before the main thread takes a picture has run.
        platform::BackgroundQueue::shared().waitUntilIdle();
        EXPECT_TRUE(waitForMain([&] { return delivered == kDiagrams; }));
        return buffers;
    };
    const std::set<const std::uint32_t*> first = refresh(1);
    const std::set<const std::uint32_t*> second = refresh(2);
    std::vector<const std::uint32_t*> made;
    std::ranges::set_difference(second, first, std::back_inserter(made));
    EXPECT_LE(made.size(), std::size_t(ZelDrawRender::kRendersAtOnce));
    for (const auto& picture : shown) {
        ASSERT_TRUE(picture);
        EXPECT_EQ(rowsOf(*picture), (std::vector<std::string>{"cc", "c."}));
    }
}

// Two refreshes of ten diagrams queued back to back, the second before any picture of the first is
// back: every picture of both comes back once, each to its own diagram in its own refresh's colour,
// and the points keep the later refresh's states.
TEST_F(ZelDrawRenderOnMain, BackToBackRefreshesHandEveryPictureToItsOwnDiagram) {
    constexpr std::size_t kDiagrams = 10;
    std::vector<std::shared_ptr<ZelDrawRender>> renders;
    std::vector<ZelDrawStatis> slow, congested;
    for (std::size_t i = 0; i < kDiagrams; ++i) {  // diagram i: a road i + 1 pixels long
        const std::string id = "L" + std::to_string(i);
        renders.push_back(ZelDrawRender::initWithImage(pictureOf({std::string(i + 1, '#')})));
        renders.back()->createInfos();
        renders.back()->attachPoint({id, 0, 0});
        renders.back()->confiDic();
        slow.push_back({id, 1});
        congested.push_back({id, 2});
    }
    struct Refresh {
        std::vector<ZelDrawStatis> states;
        char colour;
        std::vector<std::vector<std::string>> delivered = std::vector<std::vector<std::string>>(kDiagrams);
        std::vector<int> deliveries = std::vector<int>(kDiagrams);
    };
    Refresh refreshes[] = {{slow, 's'}, {congested, 'c'}};
    for (Refresh& refresh : refreshes) {
        ZelDrawRender::renderAllWithStatis(
            renders, [states = refresh.states] { return states; },
            [&refresh](std::size_t render, std::shared_ptr<platform::Image> picture) {
                ++refresh.deliveries[render];
                if (picture) refresh.delivered[render] = rowsOf(*picture);
            });
    }
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    for (const Refresh& refresh : refreshes) {
        for (std::size_t i = 0; i < kDiagrams; ++i) {
            EXPECT_EQ(refresh.deliveries[i], 1)
                << "diagram " << i << ", refresh in colour " << refresh.colour;
            EXPECT_EQ(refresh.delivered[i], (std::vector<std::string>{std::string(i + 1, refresh.colour)}))
                << "diagram " << i << ", refresh in colour " << refresh.colour;
        }
    }
    for (const auto& render : renders)
        EXPECT_EQ(render->attachPointInfos()[0].statisType, 2) << "the later refresh's states stay";
}

}  // namespace
