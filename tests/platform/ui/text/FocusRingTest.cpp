#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

const Color kBoxBorder = Color::white(0.8, 1);

bool isFocusBlue(std::uint32_t pixel) {
    const int red = int((pixel >> 16) & 0xFF), blue = int(pixel & 0xFF);
    return blue > 150 && red < 120;
}

// Focus-blue pixels of the window's picture in a column or a row of points.
int blueInColumn(const Image& shot, int x, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) count += isFocusBlue(shot.pixel(x, y));
    return count;
}

int blueInRow(const Image& shot, int y, int left, int right) {
    int count = 0;
    for (int x = left; x < right; ++x) count += isFocusBlue(shot.pixel(x, y));
    return count;
}

// Two framed white rows, as forms draw them: a rounded box at (10, 100) and one at (10, 160), each
// 300 x 40, holding a borderless field inset from the box's caption side and short of its right edge.
class FocusRingTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>();
        window->setBackgroundColor({1, 1, 1, 1});
        for (size_t index = 0; index < 2; ++index) {
            boxes[index] = std::make_shared<View>(Rect::make(10, 100 + 60 * double(index), 300, 40));
            boxes[index]->setBackgroundColor({1, 1, 1, 1});
            boxes[index]->layer().setCornerRadius(4);
            boxes[index]->layer().setBorderColor(kBoxBorder);
            boxes[index]->layer().setBorderWidth(1);
            fields[index] = std::make_shared<TextField>(Rect::make(66, 0, 220, 40));
            fields[index]->setText("XH-0421");
            boxes[index]->addSubview(fields[index]);
            window->addSubview(boxes[index]);
        }
        host = std::make_unique<HeadlessHost>(window);
    }
    void TearDown() override {
        host.reset();
        fields = {};
        boxes = {};
        window.reset();
        AppTest::TearDown();
    }
    std::shared_ptr<Image> shot() const { return Renderer::snapshot(*window, 1); }

    std::shared_ptr<Window> window;
    std::array<std::shared_ptr<View>, 2> boxes;
    std::array<std::shared_ptr<TextField>, 2> fields;
    std::unique_ptr<HeadlessHost> host;
};

// The ring of a field in a box is the box's own outline: blue along the box's right edge, none along
// the field's edges inside it, and the box's grey border back once the focus goes.
TEST_F(FocusRingTest, AFieldInABoxRingsTheBoxAlongItsOwnOutline) {
    ASSERT_TRUE(host->tap({200, 120}));
    ASSERT_TRUE(fields[0]->isFirstResponder());
    auto picture = shot();
    EXPECT_GT(blueInColumn(*picture, 309, 106, 134), 20) << "the ring runs along the box's right edge";
    EXPECT_GT(blueInRow(*picture, 100, 20, 300), 200) << "and along its top";
    EXPECT_EQ(blueInColumn(*picture, 10 + 66, 104, 136), 0) << "no second ring at the field's left edge";
    EXPECT_EQ(blueInColumn(*picture, 10 + 66 + 219, 104, 136), 0) << "nor at its right edge";
    EXPECT_EQ(blueInColumn(*picture, 309, 166, 194), 0) << "the other box shows no focus";

    // The focus moves on: the first box gets its own border back, the second is ringed.
    ASSERT_TRUE(host->tap({200, 180}));
    ASSERT_TRUE(fields[1]->isFirstResponder());
    EXPECT_EQ(boxes[0]->layer().borderColor(), kBoxBorder);
    EXPECT_EQ(boxes[0]->layer().borderWidth(), 1);
    picture = shot();
    EXPECT_EQ(blueInColumn(*picture, 309, 106, 134), 0);
    EXPECT_GT(blueInColumn(*picture, 309, 166, 194), 20);

    fields[1]->resignFirstResponder();
    EXPECT_EQ(boxes[1]->layer().borderColor(), kBoxBorder);
    EXPECT_EQ(blueInColumn(*shot(), 309, 166, 194), 0);
}

// A field without a box draws its ring inside its own bounds, rounded as its layer is.
TEST_F(FocusRingTest, AFieldWithoutABoxRingsItsOwnRoundedBounds) {
    auto loose = std::make_shared<TextField>(Rect::make(10, 300, 300, 40));
    loose->layer().setCornerRadius(8);
    window->addSubview(loose);
    ASSERT_TRUE(host->tap({160, 320}));
    ASSERT_TRUE(loose->isFirstResponder());
    const auto picture = shot();
    EXPECT_GT(blueInColumn(*picture, 309, 310, 330), 15);
    EXPECT_EQ(blueInColumn(*picture, 309, 300, 302), 0) << "the corner is rounded off";
}

bool isInk(std::uint32_t pixel) {
    const int red = int((pixel >> 16) & 0xFF), green = int((pixel >> 8) & 0xFF), blue = int(pixel & 0xFF);
    return red < 100 && green < 100 && blue < 100;
}

// The first column from `left` on with a dark pixel between the rows.
int firstInkColumn(const Image& shot, int left, int top, int bottom) {
    for (int x = left; x < shot.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (isInk(shot.pixel(x, y))) return x;
    return shot.width();
}

// A field with neither a border nor a box rings a rounded outline of its bounds, as the boxes show their
// focus, and its first letter stands well clear of the ring rather than against it.
TEST_F(FocusRingTest, ALooseFieldRingsARoundedOutlineClearOfItsText) {
    auto loose = std::make_shared<TextField>(Rect::make(75, 300, 230, 30));
    loose->setFont(Font::systemFont(16));
    loose->setText("我的路线");
    window->addSubview(loose);
    ASSERT_TRUE(host->tap({250, 315}));
    ASSERT_TRUE(loose->isFirstResponder());
    const auto picture = Renderer::snapshot(*window, 2);  // pixels: twice the points
    EXPECT_GT(blueInColumn(*picture, 151, 610, 650), 30) << "the ring runs along the left edge";
    EXPECT_EQ(blueInRow(*picture, 600, 150, 153), 0) << "its corner is rounded off";
    EXPECT_GE(firstInkColumn(*picture, 154, 606, 654) - 154, 8) << "four points from the ring to the text";
}

// A multi-line text view with neither a border nor a box, as a form's suggestion box, rings the same
// rounded outline as a loose field rather than a square one.
TEST_F(FocusRingTest, ALooseTextViewRingsARoundedOutlineAsTheLooseFieldsDo) {
    auto loose = std::make_shared<TextView>(Rect::make(75, 300, 230, 100));
    loose->setText("路口信号灯");
    window->addSubview(loose);
    ASSERT_TRUE(host->tap({190, 350}));
    ASSERT_TRUE(loose->isFirstResponder());
    const auto picture = Renderer::snapshot(*window, 2);  // pixels: twice the points
    EXPECT_GT(blueInColumn(*picture, 151, 620, 780), 100) << "the ring runs along the left edge";
    EXPECT_EQ(blueInRow(*picture, 600, 150, 153), 0) << "its corner is rounded off";
    EXPECT_EQ(blueInRow(*picture, 799, 150, 153), 0) << "the bottom corner too";
}

}  // namespace
