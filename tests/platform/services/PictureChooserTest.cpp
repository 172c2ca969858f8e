// The picture chooser as a person meets it in the window: the album screen over the pictures folder and
// the saved-photos album, chosen by tapping a thumbnail or dropping a file, cancelled by the bar's
// button or Escape, and the host's "pick" answering the same chooser.
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/services/AlbumScreen.h"
#include "platform/services/AlbumThumbnailView.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/PhotoAlbum.h"
#include "platform/services/PresentedSlot.h"
#include "platform/services/ServiceHostCommands.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/HostScript.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/PhotoFiles.h"
#include "tests/support/ViewSearch.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using testsupport::PhotoLook;

namespace {

class PictureChooserTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ImagePicker::setCameraAvailable(false);
        host = std::make_unique<HeadlessHost>(std::make_shared<Window>());
    }
    void TearDown() override {
        if (const auto picker = ImagePicker::presented()) picker->cancel();
        host.reset();
        Screen::resetMainBounds();
        AppTest::TearDown();
    }

    // A photo in the pictures folder, written `age` seconds before the others' time.
    std::filesystem::path photo(const std::string& name, const Bytes& bytes, int age = 0) {
        const auto file = picturesFolder() / name;
        EXPECT_TRUE(writeFileAtomically(file, bytes));
        std::filesystem::last_write_time(file, kNow - std::chrono::seconds(age));
        return file;
    }
    static Bytes jpeg(int width, int height, int orientation = 1) {
        return testsupport::photoJpeg(
            {.uprightWidth = width, .uprightHeight = height, .orientation = orientation});
    }

    // Presents a picker that notes its answer, and waits until its screen is up with every thumbnail in.
    AlbumScreen& present() {
        picker = ImagePicker::create();
        picker->onFinishPicking = [this](ImagePicker&, const ImagePickerInfo& info) {
            picked = info.originalImage;
        };
        picker->onCancel = [this](ImagePicker&) { ++cancels; };
        EXPECT_TRUE(picker->present());
        host->settle();
        EXPECT_TRUE(host->finishBackgroundWork());
        return *picker->screen();
    }
    void tapThumbnail(const std::filesystem::path& file) {
        AlbumThumbnailView* thumbnail = picker->screen()->thumbnailOf(file);
        ASSERT_TRUE(thumbnail) << file;
        host->tap(testsupport::centreOnScreen(*thumbnail));
        EXPECT_TRUE(host->finishBackgroundWork());
        RunLoop::main().runUntilIdle();
    }
    bool shows(const std::string& text) const { return host->findText(text).has_value(); }

    static inline const std::filesystem::file_time_type kNow = std::filesystem::file_time_type::clock::now();
    std::unique_ptr<HeadlessHost> host;
    std::shared_ptr<ImagePicker> picker;
    std::shared_ptr<Image> picked;
    int cancels = 0;
};

TEST_F(PictureChooserTest, ShowsThePicturesNewestFirstAndATapChoosesOne) {
    const auto oldest = photo("beach.jpg", jpeg(60, 40), 300);
    const auto newest = photo("street.JPG", jpeg(40, 60), 0);
    const auto middle = photo("sign.png", *Image::blank(30, 20)->pngData(), 100);
    photo("notes.txt", bytesOf("a text file is no picture"), 50);
    ASSERT_TRUE(PhotoAlbum::saveImage(*Image::blank(10, 10)));
    std::filesystem::last_write_time(PhotoAlbum::folder() / "IMG_0001.png", kNow - std::chrono::seconds(200));

    AlbumScreen& chooser = present();
    EXPECT_TRUE(shows(AlbumScreen::kTitle));
    EXPECT_TRUE(shows(AlbumScreen::kCancelTitle));
    EXPECT_EQ(chooser.pictures(), (std::vector<std::filesystem::path>{
                                      newest, middle, PhotoAlbum::folder() / "IMG_0001.png", oldest}));
    // Thumbnails are squares cut from the middle, sharp at two pixels a point.
    const AlbumThumbnailView* shown = chooser.thumbnailOf(newest);
    ASSERT_TRUE(shown && shown->image());
    EXPECT_EQ(shown->image()->width(), shown->image()->height());
    EXPECT_TRUE(testsupport::looksUpright(*shown->image(), PhotoLook::Ink::Rgb));

    tapThumbnail(oldest);
    ASSERT_TRUE(picked);
    EXPECT_EQ(std::pair(picked->width(), picked->height()), std::pair(60, 40));
    EXPECT_FALSE(ImagePicker::presented());
    EXPECT_FALSE(shows(AlbumScreen::kTitle)) << "the chooser has gone";
    EXPECT_EQ(cancels, 0);
}

TEST_F(PictureChooserTest, TheBarsCancelAndEscapeCancelWithoutAPicture) {
    photo("beach.jpg", jpeg(60, 40));
    const std::function<void()> ways[] = {
        [this] { host->tap(*host->findText(AlbumScreen::kCancelTitle)); },
        [this] { host->pressEscape(); },
    };
    int expectedCancels = 0;
    for (const auto& cancel : ways) {
        present();
        cancel();
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(cancels, ++expectedCancels);
        EXPECT_FALSE(ImagePicker::presented());
        EXPECT_FALSE(shows(AlbumScreen::kTitle));
    }
    EXPECT_FALSE(picked);
}

TEST_F(PictureChooserTest, ADroppedFileChoosesAndTheHostsPickAnswersTheSameChooser) {
    const auto elsewhere = home() / "dropped.jpg";
    ASSERT_TRUE(writeFileAtomically(elsewhere, jpeg(50, 30)));
    EXPECT_FALSE(host->dropFile(elsewhere)) << "no chooser takes it";

    present();
    EXPECT_TRUE(host->dropFile(elsewhere));
    EXPECT_TRUE(host->finishBackgroundWork());
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->width(), 50);
    EXPECT_FALSE(shows(AlbumScreen::kTitle));

    picked = nullptr;
    addServiceHostCommands();
    present();
    EXPECT_FALSE(HostScript::run("pick " + elsewhere.string(), *host));
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(picked);
    EXPECT_FALSE(shows(AlbumScreen::kTitle)) << "pick closes the chooser as a tap does";
}

// The end of the program drops the picker still on screen with all it holds: the chooser's screen and
// the window that shows it go too, and nothing is left for LeakSanitizer to find at the program's end.
TEST_F(PictureChooserTest, APickerDroppedWhileItShowsTakesItsScreenAndWindowWithIt) {
    photo("beach.jpg", jpeg(60, 40));
    AlbumScreen& chooser = present();
    const std::weak_ptr<View> screen = chooser.shared_from_this();
    ASSERT_TRUE(chooser.window());
    const std::weak_ptr<View> window = chooser.window()->shared_from_this();

    picker.reset();
    PresentedSlot<ImagePicker>::shared().take();
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(window.expired());
    EXPECT_FALSE(shows(AlbumScreen::kTitle));
    EXPECT_EQ(cancels, 0);
}

// The files of one drag: a chooser whose client takes a single picture chooses the first; a client that
// takes several gets them all, in order, and the chooser goes as on a cancel.
TEST_F(PictureChooserTest, ADragOfSeveralFilesChoosesTheFirstOrGoesWholeToAClientThatTakesThem) {
    const std::vector<std::filesystem::path> files = {photo("wide.jpg", jpeg(50, 30)),
                                                      photo("tall.jpg", jpeg(30, 50))};
    present();
    EXPECT_TRUE(host->dropFiles(files));
    EXPECT_TRUE(host->finishBackgroundWork());
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->width(), 50);

    picked = nullptr;
    std::vector<std::filesystem::path> handed;
    present();
    picker->onDropFiles = [&handed](ImagePicker&, const std::vector<std::filesystem::path>& dropped) {
        handed = dropped;
        return true;
    };
    EXPECT_TRUE(host->dropFiles(files));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(handed, files);
    EXPECT_FALSE(ImagePicker::presented());
    EXPECT_FALSE(shows(AlbumScreen::kTitle));
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(picked);
}

TEST_F(PictureChooserTest, AFileThatIsNoPictureSaysSoAndTheChooserStays) {
    const Bytes whole = jpeg(64, 48);
    const std::vector<std::filesystem::path> broken = {
        photo("cut-short.jpg", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2))),
        photo("notes.jpg", bytesOf("a text file named as a photo")),
        photo("animation.gif", bytesOf(std::string_view("GIF89a\x01\x00\x01\x00", 10))),
    };
    addServiceHostCommands();
    AlbumScreen& chooser = present();
    for (const auto& file : broken) {
        const AlbumThumbnailView* thumbnail = chooser.thumbnailOf(file);
        ASSERT_TRUE(thumbnail) << file;
        EXPECT_TRUE(thumbnail->showsNoPreview()) << file;
        EXPECT_TRUE(shows(AlbumThumbnailView::kNoPreviewText));
        const std::function<void()> ways[] = {
            [&] { tapThumbnail(file); },
            [&] {
                EXPECT_TRUE(host->dropFile(file));
                EXPECT_TRUE(host->finishBackgroundWork());
            },
            [&] { EXPECT_TRUE(HostScript::run("pick " + file.string(), *host)); },
        };
        for (const auto& choose : ways) {
            choose();
            RunLoop::main().runUntilIdle();
            EXPECT_TRUE(shows(AlbumScreen::unreadableMessage(file))) << file;
            EXPECT_EQ(ImagePicker::presented(), picker) << file;
        }
    }
    EXPECT_FALSE(picked);
    EXPECT_EQ(cancels, 0);
}

// Cameras may end a file right after its pixel data, without the end marker: the photo is whole, shows in
// the grid and is chosen.
TEST_F(PictureChooserTest, APhotoWithoutItsEndMarkerShowsAndIsChosen) {
    const Bytes whole = jpeg(60, 40, 3);
    const auto file = photo("no-end.jpg", Bytes(whole.begin(), whole.end() - 2));
    AlbumScreen& chooser = present();
    const AlbumThumbnailView* shown = chooser.thumbnailOf(file);
    ASSERT_TRUE(shown && shown->image());
    EXPECT_TRUE(testsupport::looksUpright(*shown->image(), PhotoLook::Ink::Rgb));
    tapThumbnail(file);
    ASSERT_TRUE(picked);
    EXPECT_EQ(std::pair(picked->width(), picked->height()), std::pair(60, 40));
    EXPECT_TRUE(testsupport::looksUpright(*picked, PhotoLook::Ink::Rgb));
}

TEST_F(PictureChooserTest, AnEmptyFolderSaysSoAndNamesIt) {
    present();
    EXPECT_TRUE(shows(AlbumScreen::kEmptyTitle));
    EXPECT_TRUE(shows(AlbumScreen::emptyMessage(picturesFolder())));
}

TEST_F(PictureChooserTest, OnlyTheThumbnailsOfRecentRowsAreKept) {
    const Bytes small = jpeg(16, 12);
    const size_t count = AlbumScreen::kKeptThumbnails + 80;
    for (size_t index = 0; index < count; ++index)
        photo("photo-" + std::to_string(index) + ".jpg", small, int(index));
    AlbumScreen& chooser = present();
    TableView& grid = chooser.grid();
    size_t mostKept = 0;
    while (grid.contentOffset().y + grid.bounds().height() < grid.contentSize().height) {
        grid.setContentOffset({0, grid.contentOffset().y + grid.bounds().height()});
        chooser.window()->layoutIfNeeded();  // as the next frame does
        EXPECT_TRUE(host->finishBackgroundWork());
        mostKept = std::max(mostKept, chooser.thumbnails().keptCount());
    }
    EXPECT_TRUE(chooser.thumbnailOf(chooser.pictures().back())) << "scrolled to the end";
    EXPECT_EQ(mostKept, AlbumScreen::kKeptThumbnails);
}

// On both screens the chooser shows its bar and every picture in four columns of squares 78.5 points wide
// with 2 points between them, under the bar's 64 points; a file that is no picture shows as such and a tap
// on it says so. The pictures are written for a person to look at.
TEST_F(PictureChooserTest, ShowsItsBarAndEveryPictureInItsPlaceOnBothScreens) {
    for (int index = 0; index < 10; ++index)
        photo("photo-" + std::to_string(index) + ".jpg", jpeg(80 + 20 * index, 60 + 10 * index, 1), index);
    const auto notes = photo("notes.jpg", bytesOf("not a picture"), 20);
    for (const double height : {568.0, 480.0}) {
        Screen::setMainBounds({320, height});
        host = std::make_unique<HeadlessHost>(std::make_shared<Window>());
        AlbumScreen& chooser = present();
        EXPECT_TRUE(shows(AlbumScreen::kTitle)) << height;
        EXPECT_TRUE(shows(AlbumScreen::kCancelTitle)) << height;
        ASSERT_EQ(chooser.pictures().size(), 11u);
        for (size_t index = 0; index < chooser.pictures().size(); ++index) {
            const AlbumThumbnailView* thumbnail = chooser.thumbnailOf(chooser.pictures()[index]);
            ASSERT_TRUE(thumbnail) << index;
            const Rect expected =
                Rect::make(double(index % 4) * 80.5, 66 + double(index / 4) * 80.5, 78.5, 78.5);
            EXPECT_EQ(testsupport::frameOnScreen(*thumbnail), expected) << index << " " << height;
            EXPECT_EQ(thumbnail->showsNoPreview(), chooser.pictures()[index] == notes)
                << index << " " << height;
        }
        EXPECT_TRUE(shows(AlbumThumbnailView::kNoPreviewText)) << height;
        const std::string name = "picture-chooser-" + std::to_string(int(height));
        EXPECT_TRUE(host->shot(shotPath(name)));
        tapThumbnail(notes);
        EXPECT_TRUE(shows(AlbumScreen::unreadableMessage(notes))) << height;
        EXPECT_TRUE(host->shot(shotPath(name + "-unreadable")));
        picker->cancel();
        RunLoop::main().runUntilIdle();
    }
}

}  // namespace
