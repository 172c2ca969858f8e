/*
 * Tests the picture widgets by touch on a headless page: numbered photo slots, a picture that
 * enlarges over an overlay when tapped, and the helper that fetches a photo from the camera or the
 * album. The enlarging tests share a log of the callbacks in the order they came, and move the run
 * loop's clock to just before and just after each animation should end. The picker tests show a
 * picker, then supply a file or cancel, and let the loop go idle before looking at the result. The
 * presented picker and the camera setting are shared by the process, so both are reset after each
 * test.
 */
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/services/ImagePicker.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/controller/ViewController.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "tests/ui/WidgetTest.h"
#include "ui/CustomImageView.h"
#include "ui/ViewExpandFocus.h"
#include "ui/ZelPicTakeHelper.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// A real picture of the package: the launch picture, 640 x 960 pixels.
std::shared_ptr<const Image> photo() {
    // Its 640 x 960 pixels are relied on below, where the picked photo is expected to come back at
    // that size.
    return imageNamed("Default");
}

class PictureWidgetsTest : public testsupport::WidgetTest {
protected:
    void TearDown() override {
        // A test that stopped early may have left its picker on screen, where it would count as
        // the one presented in the next test.
        if (const auto picker = ImagePicker::presented()) picker->cancel();
        ImagePicker::setCameraAvailable(false);
        WidgetTest::TearDown();
    }

    // A picture on the page (or in `parent`) that enlarges with the caption, logging every movement.
    std::shared_ptr<ImageView> expandablePicture(std::optional<std::string> caption, View* parent = nullptr) {
        // The frame is in the parent's coordinates, so inside a scrolled list the picture is not
        // at this place on the screen.
        auto picture = std::make_shared<ImageView>(Rect::make(20, 300, 80, 60));
        picture->setImage(photo());
        (parent ? parent : page.get())->addSubview(picture);
        // The four callbacks come in the order of growing and then shrinking. The first captures a
        // bare pointer, so that the picture is not kept alive by its own callback.
        addClickExpandFocusEffectWithTitle(
            *picture, std::move(caption), {300, 300},
            {[this, p = picture.get()] {
                 log.push_back("will expand");
                 // Read before the growth begins, so it records where the enlarged copy starts
                 // from.
                 startFrame = expandedImgView(*p)->frame();
             },
             [this] { log.push_back("expanded"); }, [this] { log.push_back("will shrink"); },
             [this] { log.push_back("shrunk"); }});
        return picture;
    }

    std::vector<std::string> log;
    Rect startFrame;
};

}  // namespace

TEST_F(PictureWidgetsTest, EmptySlotsShowTheirNumbersAndFilledOnesTheirPictures) {
    std::vector<std::shared_ptr<CustomImageView>> slots;
    int clicks = 0;
    for (int i = 0; i < 8; ++i) {
        // Four slots to a row, 78 points apart, numbered from 1: the fifth, with i = 4, starts the
        // second row at (8, 158).
        auto slot =
            std::make_shared<CustomImageView>(Rect::make(8 + (i % 4) * 78, 80 + (i / 4) * 78, 70, 70), i + 1);
        slot->setClickBlock([&clicks] { ++clicks; });
        page->addSubview(slot);
        slots.push_back(slot);
    }
    for (int i = 0; i < 3; ++i) {
        slots[size_t(i)]->setImage(photo());
        // Hiding the back is a separate step from setting the picture, and it is this step that
        // makes a slot count as filled.
        slots[size_t(i)]->setBackHidden(true);
    }
    shotIfAsked("CustomImageView-slots");
    for (int i = 0; i < 8; ++i) {
        const auto& slot = *slots[size_t(i)];
        EXPECT_EQ(slot.numberLabel()->text(), std::to_string(i + 1));
        EXPECT_EQ(slot.numberLabel()->font(), Font::boldSystemFont(23));
        EXPECT_EQ(slot.backView()->frame(), Rect::make(0, 0, 70, 70));
        EXPECT_EQ(slot.isEmpty(), i >= 3) << i;
        EXPECT_EQ(slot.backView()->isHidden(), i < 3) << i;
    }
    // The slot still has its picture, yet showing the back again makes it empty: isEmpty follows
    // the back's visibility, not the picture.
    slots[0]->setBackHidden(false);
    EXPECT_TRUE(slots[0]->isEmpty());
    EXPECT_FALSE(slots[0]->backView()->isHidden());
    slots[0]->setNumberLabel(9);
    EXPECT_EQ(slots[0]->subviews().size(), 1u) << "a new number replaces the badge";

    // The middle of the first slot, (8 + 35, 80 + 35). It has had a click block since it was made,
    // but the block alone does not make it take touches.
    host->tap({43, 115});
    EXPECT_EQ(clicks, 0) << "the owner has not turned the slot's touches on";
    slots[0]->setUserInteractionEnabled(true);
    host->tap({43, 115});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PictureWidgetsTest, APictureExpandsToTheMiddleAndBackInSevenTenthsOfASecondEach) {
    const auto picture = expandablePicture("人民路中山路口");
    host->tap({60, 330});
    // Taken from the loop's clock straight after the first tap. The wait below subtracts whatever
    // time the extra taps used up.
    const double started = RunLoop::main().now();
    host->tap({60, 330});  // a second quick tap starts nothing more
    EXPECT_EQ(startFrame, Rect::make(20, 300, 80, 60)) << "grows from where the picture is";
    EXPECT_TRUE(isExpandAnimating(*picture));
    host->tap({160, 50});  // the overlay, while it grows: ignored
    // Looks 0.68 seconds after the start, when the growth must still be running, and then 0.04
    // later, when its 0.7 seconds are over.
    host->wait(started + 0.68 - RunLoop::main().now());
    EXPECT_EQ(log, std::vector<std::string>{"will expand"});
    host->wait(0.04);
    EXPECT_EQ(log, (std::vector<std::string>{"will expand", "expanded"}));
    EXPECT_TRUE(beenExpanded(*picture));
    // A 300 x 300 square in the middle of a 320 x 568 screen starts at ((320 - 300) / 2, (568 -
    // 300) / 2) = (10, 134). The caption sits 4 points below its lower edge of 434, at 438.
    EXPECT_EQ(expandedImgView(*picture)->frame(), Rect::make(10, 134, 300, 300));
    const Label& caption = *expandTitleLabel(*picture);
    EXPECT_DOUBLE_EQ(caption.frame().minY(), (568 + 300) / 2 + 4);
    EXPECT_NEAR(caption.frame().midX(), 160, 0.5);
    EXPECT_EQ(expandOverlayWindow(*picture)->backgroundColor(), (Color{0.1, 0.1, 0.1, 1}));
    shotIfAsked("ViewExpandFocus-expanded");

    // The same tap on the overlay that was ignored during the growth now starts the way back.
    host->tap({160, 50});
    host->wait(0.69);
    EXPECT_EQ(log.back(), "will shrink");
    host->wait(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"will expand", "expanded", "will shrink", "shrunk"}));
    EXPECT_FALSE(beenExpanded(*picture));
    EXPECT_TRUE(expandOverlayWindow(*picture)->isHidden());
    EXPECT_EQ(expandedImgView(*picture)->frame(), Rect::make(20, 300, 80, 60));
    EXPECT_TRUE(host->tap({60, 330})) << "the picture takes taps again";
}

TEST_F(PictureWidgetsTest, NothingExpandsWithoutAPictureOrWhileBlocked) {
    const auto picture = expandablePicture(std::nullopt);
    // The label exists even without a caption and is just not placed in any view, so it can be
    // asked for here.
    EXPECT_FALSE(expandTitleLabel(*picture)->superview()) << "no caption, no label";
    // The two reasons not to expand are tried one at a time: first a picture with expanding turned
    // off, then expanding turned on with no picture.
    setExpandEnable(*picture, false);
    EXPECT_FALSE(getEnable(*picture));
    host->tap({60, 330});
    host->wait(1);
    picture->setImage(nullptr);
    setExpandEnable(*picture, true);
    host->tap({60, 330});
    host->wait(1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(expandOverlayWindow(*picture)->isHidden());
}

TEST_F(PictureWidgetsTest, APictureInAScrolledListGrowsFromAndShrinksToWhereItIsNow) {
    auto list = std::make_shared<ScrollView>(Rect::make(0, 0, 320, 568));
    list->setContentSize({320, 1200});
    page->addSubview(list);
    list->setContentOffset({0, 100});
    const auto picture = expandablePicture("解放大道", list.get());
    host->tap({60, 230});
    host->wait(1);  // the list holds a touch back a moment, in case it starts a drag
    EXPECT_EQ(log, (std::vector<std::string>{"will expand", "expanded"}));
    // The picture lies at 300 in the list, which is scrolled by 100, so it starts from 200 on the
    // screen.
    EXPECT_EQ(startFrame, Rect::make(20, 200, 80, 60));
    // The list moves while the picture is enlarged. The way back must aim at 300 - 150 = 150, so
    // the target is worked out when shrinking starts and not remembered from the growth.
    list->setContentOffset({0, 150});
    host->tap({160, 50});
    host->wait(1);
    EXPECT_EQ(expandedImgView(*picture)->frame(), Rect::make(20, 150, 80, 60));
    EXPECT_EQ(log.back(), "shrunk");
}

TEST_F(PictureWidgetsTest, ThePickedPhotoReachesTheCallerFromTheCameraOrTheAlbum) {
    const auto file = home() / "photo.png";
    ASSERT_TRUE(writeFileAtomically(file, *photo()->pngData()));
    // Held for the whole test because the helper does not keep its controller alive.
    const auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    struct Case {
        bool hasCamera;
        std::int64_t source;
        bool editing;
        ImagePickerSourceType shown;
        int width, height;
    };
    // Asking for the camera where there is none brings up the album instead. Allowing editing does
    // not change the size here: the photo comes back at 640 x 960 either way.
    const Case cases[] = {
        {false, ZelPicTakeHelper::kSourceCamera, true, ImagePickerSourceType::PhotoLibrary, 640, 960},
        {true, ZelPicTakeHelper::kSourceCamera, true, ImagePickerSourceType::Camera, 640, 960},
        {true, ZelPicTakeHelper::kSourcePhotoLibrary, false, ImagePickerSourceType::PhotoLibrary, 640, 960},
    };
    for (const auto& [hasCamera, source, editing, shown, width, height] : cases) {
        ImagePicker::setCameraAvailable(hasCamera);
        std::shared_ptr<Image> taken;
        std::weak_ptr<ZelPicTakeHelper> weak;
        {
            auto helper = std::make_shared<ZelPicTakeHelper>(navigation);
            helper->setSourceType(source);
            helper->setAllowsEditing(editing);
            helper->setImgTakeBlock([&](std::shared_ptr<Image> image) { taken = std::move(image); });
            ASSERT_TRUE(helper->show());
            // The strong pointer ends with this block, so from here the helper lives on only if
            // the picker holds it.
            weak = helper;
        }
        ASSERT_FALSE(weak.expired()) << "the picker keeps the helper while it shows";
        const auto picker = ImagePicker::presented();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->sourceType(), shown);
        EXPECT_EQ(picker->allowsEditing(), editing);
        ASSERT_TRUE(picker->supplyPicture(file));
        // The photo is looked for after the loop has gone idle, which gives a block delivered
        // through the loop time to run.
        RunLoop::main().runUntilIdle();
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->width(), width);
        EXPECT_EQ(taken->height(), height);
    }
}

TEST_F(PictureWidgetsTest, ACancelledPickerTellsOnlyTheCancelBlock) {
    const auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    auto helper = std::make_shared<ZelPicTakeHelper>(navigation);
    EXPECT_EQ(helper->sourceType(), ZelPicTakeHelper::kSourceCamera);
    EXPECT_TRUE(helper->allowsEditing());
    // Both blocks write to the same log, so a cancel that also delivered a picture would show as
    // an extra entry.
    helper->setImgTakeBlock([this](std::shared_ptr<Image>) { log.push_back("picture"); });
    helper->setCancelBlock([this] { log.push_back("cancel"); });
    ASSERT_TRUE(helper->show());
    EXPECT_FALSE(helper->show()) << "one picker at a time";
    ASSERT_TRUE(ImagePicker::presented()->cancel());
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(log, std::vector<std::string>{"cancel"});

    // The controller is a temporary that is gone at the end of this statement. The helper must
    // then refuse to show, and no picker may appear.
    auto orphan = std::make_shared<ZelPicTakeHelper>(
        std::make_shared<NavigationController>(std::make_shared<ViewController>()));
    EXPECT_FALSE(orphan->show()) << "its screen's controller is gone";
    EXPECT_FALSE(ImagePicker::presented());
}
