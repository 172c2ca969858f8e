// Photos dropped on the desktop window while a report form shows: each goes into the form's next free
// slot as choosing it in the album would, a file that is no picture is refused in the chooser saying why,
// and a drop anywhere else (no form, a form paged out of sight, no free slot) does nothing.
#include "tests/events/ReportScreenFixture.h"

#include <cstddef>

using platform::AlbumScreen;
using platform::ImagePicker;

namespace {

class ReportPhotoDropTest : public reporttest::ReportScreenTest {
protected:
    // Drops the file on the window and waits until the form holds `photos` photos and the chooser is gone.
    void dropInto(ReportFormView& form, const std::filesystem::path& file, size_t photos) {
        ASSERT_TRUE(host->dropFile(file));
        ASSERT_TRUE(waitForMain([&] { return form.attachImgList.size() == photos; }));
        rest();
        EXPECT_FALSE(ImagePicker::presented());
    }
    // A drop that nothing takes leaves every form and the screen as they were.
    void dropIgnored(const std::filesystem::path& file) {
        EXPECT_FALSE(host->dropFile(file));
        rest();
        EXPECT_FALSE(ImagePicker::presented());
    }
};

}  // namespace

TEST_F(ReportPhotoDropTest, DroppedPhotosFillTheFreeSlotsOfTheFormOnScreen) {
    const auto photo = photoFile(600, 450);
    dropIgnored(photo);  // the home page has no form
    openReports();
    ItemReportNewView& form = trafficForm();
    for (size_t photos = 1; photos <= 3; ++photos) dropInto(form, photo, photos);
    ASSERT_EQ(form.attachImgList.size(), 3u);
    EXPECT_EQ(form.attachImgList[0]->width(), 400);  // limited as a chosen photo is
    EXPECT_EQ(form.imgV3->image(), form.attachImgList[2]);
    dropIgnored(photo);
    EXPECT_EQ(form.attachImgList.size(), 3u);
}

TEST_F(ReportPhotoDropTest, OnlyTheFormInSightTakesADrop) {
    const auto photo = photoFile(600, 450);
    openReports();
    showFaultPage();
    dropInto(faultForm(), photo, 1);
    EXPECT_TRUE(trafficForm().attachImgList.empty()) << "the form paged out of sight takes nothing";
}

TEST_F(ReportPhotoDropTest, AFileThatIsNoPictureIsRefusedInTheChooserSayingWhy) {
    const auto notes = picturesFolder() / "notes.jpg";
    ASSERT_TRUE(platform::writeFileAtomically(notes, platform::bytesOf("a text file named as a photo")));
    openReports();
    ASSERT_TRUE(host->dropFile(notes));
    const auto picker = ImagePicker::presented();
    ASSERT_TRUE(picker && picker->screen());
    AlbumScreen& chooser = *picker->screen();
    ASSERT_TRUE(waitForMain([&] { return !chooser.message().isHidden(); }));
    EXPECT_TRUE(host->findText(AlbumScreen::unreadableMessage(notes)));
    tapText(AlbumScreen::kCancelTitle);
    rest();
    EXPECT_FALSE(ImagePicker::presented());
    EXPECT_TRUE(trafficForm().attachImgList.empty());
}
