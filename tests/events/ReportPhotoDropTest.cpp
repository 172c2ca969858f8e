// Photos dropped on the desktop window while a report form shows, or on the chooser it opened: the files
// of one drag go into the form's free slots in order, kept upright at 400 as chosen photos are, and the
// files left over, for want of a slot or for being no pictures, are named in one message. A drop where
// no form is in sight does nothing.
#include "tests/events/ReportScreenFixture.h"
#include "tests/support/PhotoFiles.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

using platform::ImagePicker;
using testsupport::PhotoLook;

namespace {

using Paths = std::vector<std::filesystem::path>;

class ReportPhotoDropTest : public reporttest::ReportScreenTest {
protected:
    // Three photos told apart by their shapes, the last one stored turned a quarter as cameras write it.
    Paths threePhotos() const { return {photoFile(600, 450), photoFile(400, 800), turnedPhoto()}; }
    std::filesystem::path turnedPhoto() const {
        const auto file = picturesFolder() / "turned.jpg";
        EXPECT_TRUE(platform::writeFileAtomically(file, testsupport::photoJpeg({1000, 500, 6})));
        return file;
    }
    std::filesystem::path notAPicture() const {
        const auto file = picturesFolder() / "notes.jpg";
        EXPECT_TRUE(platform::writeFileAtomically(file, platform::bytesOf("a text file named as a photo")));
        return file;
    }
    static std::vector<std::pair<int, int>> keptSizes(const ReportFormView& form) {
        std::vector<std::pair<int, int>> sizes;
        for (const auto& photo : form.attachImgList) sizes.emplace_back(photo->width(), photo->height());
        return sizes;
    }
    static constexpr std::pair<int, int> kFirstKept{400, 300}, kSecondKept{200, 400}, kTurnedKept{400, 200};

    // Drops the files on the window in one drag and waits until the form has placed what it takes.
    void dropInto(const Paths& files) {
        ASSERT_TRUE(host->dropFiles(files));
        ASSERT_TRUE(host->finishBackgroundWork());
        rest();
        EXPECT_FALSE(ImagePicker::presented());
    }
    // A drop that nothing takes leaves every form and the screen as they were.
    void dropIgnored(const std::filesystem::path& file) {
        EXPECT_FALSE(host->dropFile(file));
        rest();
        EXPECT_FALSE(ImagePicker::presented());
    }
    // Runs the check on each form of the report screen, shown on its page.
    void onEachForm(const std::function<void(ReportFormView&)>& check) {
        openReports();
        {
            SCOPED_TRACE("路况报料");
            check(trafficForm());
        }
        showFaultPage();
        SCOPED_TRACE("一键报障");
        check(faultForm());
    }
    // Takes the photo out of the slot as a person does.
    void removePhoto(platform::View& slot) {
        ASSERT_TRUE(tap(slot));
        rest();
        tapText("取消图片");
        rest();
    }
};

}  // namespace

TEST_F(ReportPhotoDropTest, ThePhotosOfOneDragFillTheFreeSlotsInOrder) {
    const Paths photos = threePhotos();
    dropIgnored(photos[0]);  // the home page has no form
    onEachForm([&](ReportFormView& form) {
        dropInto(photos);
        const std::vector<std::pair<int, int>> expected = {kFirstKept, kSecondKept, kTurnedKept};
        ASSERT_EQ(keptSizes(form), expected);
        EXPECT_TRUE(testsupport::looksUpright(*form.attachImgList[2], PhotoLook::Ink::Rgb));
        EXPECT_EQ(form.imgV3->image(), form.attachImgList[2]);
        EXPECT_EQ(boxMessage(), "");
    });
}

TEST_F(ReportPhotoDropTest, OnlyTheFormInSightTakesADrop) {
    openReports();
    showFaultPage();
    dropInto({photoFile(600, 450)});
    EXPECT_EQ(faultForm().attachImgList.size(), 1u);
    EXPECT_TRUE(trafficForm().attachImgList.empty()) << "the form paged out of sight takes nothing";
}

// The chooser opened from a slot hands the whole drag to its form and goes: the first photo goes where
// the chooser would have put its choice, the others into the free slots.
TEST_F(ReportPhotoDropTest, ADragOnTheOpenChooserGoesWholeIntoTheForm) {
    const Paths photos = threePhotos();
    onEachForm([&](ReportFormView& form) {
        ASSERT_TRUE(openChooser(*form.imgV1));
        dropInto(photos);
        const std::vector<std::pair<int, int>> inOrder = {kFirstKept, kSecondKept, kTurnedKept};
        EXPECT_EQ(keptSizes(form), inOrder);

        removePhoto(*form.imgV3);
        ASSERT_TRUE(openChooser(*form.imgV1, "重新选择"));
        dropInto({photos[2], photos[0]});
        const std::vector<std::pair<int, int>> replaced = {kTurnedKept, kSecondKept, kFirstKept};
        EXPECT_EQ(keptSizes(form), replaced);
        EXPECT_EQ(boxMessage(), "");
    });
}

// More files than free slots, and one that is no picture: what fits goes in, in order, and one message
// names the rest; a full form reads no file and names them all.
TEST_F(ReportPhotoDropTest, FilesLeftOverAreNamedInOneMessage) {
    const Paths photos = threePhotos();
    const auto notes = notAPicture();
    const auto extra = photoFile(640, 480);
    const auto line = [](const std::filesystem::path& file) {
        return "“" + file.filename().string() + "”\n";
    };
    onEachForm([&](ReportFormView& form) {
        dropInto({photos[0]});
        dropInto({notes, photos[1], photos[2], extra});
        const std::vector<std::pair<int, int>> expected = {kFirstKept, kSecondKept, kTurnedKept};
        EXPECT_EQ(keptSizes(form), expected);
        EXPECT_EQ(boxMessage(),
                  line(extra) + "没有放入，最多三张照片\n" + line(notes) + "不是可以读取的图片");
        closeBox();

        dropInto({photos[0], notes});
        EXPECT_EQ(keptSizes(form), expected);
        EXPECT_EQ(boxMessage(), line(photos[0]) + line(notes) + "没有放入，最多三张照片");
        closeBox();
    });
}

// A drag of a whole folder still gets a message that fits: the first names and how many there were.
TEST_F(ReportPhotoDropTest, ALongDragIsNamedByItsFirstFilesAndCounted) {
    Paths files;
    for (int shade = 0; shade < 6; ++shade) files.push_back(photoFile(60, 40, shade / 10.0));
    const auto lines = [&](size_t from) {
        std::string names;
        for (size_t index = from; index < from + 3; ++index)
            names += "“" + files[index].filename().string() + "”\n";
        return names;
    };
    openReports();
    dropInto(files);
    EXPECT_EQ(trafficForm().attachImgList.size(), 3u);
    EXPECT_EQ(boxMessage(), lines(3) + "没有放入，最多三张照片");
    closeBox();
    dropInto(files);
    EXPECT_EQ(boxMessage(), lines(0) + "等6个文件没有放入，最多三张照片");
}

// The message names the left-over files whole on both heights, over the form that kept the photos; the
// pictures are written for a person to look at.
TEST_F(ReportPhotoDropTest, TheMessageShowsWholeOverTheFormAtBothHeights) {
    const Paths photos = threePhotos();
    const auto notes = notAPicture();
    const Paths dropped = {photos[0], notes, photos[1], photos[2], photoFile(640, 480), photoFile(800, 600)};
    for (const double height : {568.0, 480.0}) {
        useScreenHeight(height);
        openReports();
        showFaultPage();
        dropInto(dropped);
        ASSERT_NE(box(), nullptr);
        EXPECT_TRUE(testsupport::liesWhollyOnScreen(box()->lbContent())) << height;
        EXPECT_EQ(faultForm().attachImgList.size(), 3u);
        EXPECT_TRUE(host->shot(shotPath("report-drop-left-over-" + std::to_string(int(height)))));
        closeBox();
        navigation->popToRootViewController(false);
        rest();
    }
}
