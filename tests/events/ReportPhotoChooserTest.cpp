// Photos chosen for a report in the picture chooser, as cameras and editors write them: each arrives in
// the form's slot upright at 400 on its longer side, a file that is no picture is refused in the
// chooser without touching the form, and the city receives the photos the form shows.
#include "platform/services/PhotoAlbum.h"
#include "tests/events/ReportScreenFixture.h"
#include "tests/support/CameraPhoto.h"
#include "tests/support/PhotoFiles.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

using testsupport::PhotoLook;
using Ink = testsupport::PhotoLook::Ink;

namespace {

struct PhotoCase {
    const char* name;
    PhotoLook look;
    std::pair<int, int> kept;
};

const PhotoCase kPhotos[] = {
    {"upright.jpg", {600, 450, 1}, {400, 300}},
    {"turned-half.jpg", {600, 450, 3}, {400, 300}},
    {"turned-right.jpg", {450, 600, 6}, {300, 400}},
    {"turned-left.jpg", {450, 600, 8}, {300, 400}},
    {"progressive.jpg", {640, 480, 0, Ink::Rgb, true}, {400, 300}},
    {"grey.jpg", {480, 640, 0, Ink::Gray}, {300, 400}},
    {"cmyk.jpg", {500, 500, 0, Ink::Cmyk}, {400, 400}},
    {"one-pixel.jpg", {1, 1}, {1, 1}},
    {"strip.jpg", {10000, 100}, {400, 4}},
};

class ReportPhotoChooserTest : public reporttest::ReportScreenTest {
protected:
    std::filesystem::path write(const std::string& name, const platform::Bytes& bytes) {
        const auto file = picturesFolder() / name;
        EXPECT_TRUE(platform::writeFileAtomically(file, bytes));
        return file;
    }
    // Whether a picture shows as the case's photo does upright; a single pixel has no sides to tell.
    static bool upright(const platform::Image& picture, const PhotoLook& look) {
        return look.uprightWidth == 1 || testsupport::looksUpright(picture, look.ink);
    }
};

}  // namespace

TEST_F(ReportPhotoChooserTest, EachPhotoArrivesUprightAtFourHundredAndBrokenFilesKeepTheForm) {
    for (const auto& photo : kPhotos) write(photo.name, testsupport::photoJpeg(photo.look));
    const platform::Bytes whole = testsupport::photoJpeg({600, 450, 1});
    const std::filesystem::path broken[] = {
        write("cut-short.jpg",
              platform::Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2))),
        write("notes.jpg", platform::bytesOf("a text file named as a photo")),
    };
    openReports();
    tapText("碰撞追尾");
    ItemReportNewView& form = trafficForm();
    typeInto(*form.tf, "路口积水，车辆缓行");

    // Every photo into the first slot: chosen anew, then in place of the one before.
    for (const auto& photo : kPhotos) {
        pickPhoto(form, *form.imgV1, picturesFolder() / photo.name,
                  form.attachImgList.empty() ? nullptr : "重新选择");
        ASSERT_EQ(form.attachImgList.size(), 1u) << photo.name;
        const auto& kept = *form.attachImgList[0];
        EXPECT_EQ(std::pair(kept.width(), kept.height()), photo.kept) << photo.name;
        EXPECT_TRUE(upright(kept, photo.look)) << photo.name;
        EXPECT_EQ(form.imgV1->image(), form.attachImgList[0]) << photo.name;
    }

    const auto before = form.attachImgList;
    for (const auto& file : broken) {
        platform::AlbumScreen* chooser = openChooser(*form.imgV1, "重新选择");
        ASSERT_TRUE(chooser) << file;
        tapThumbnail(*chooser, file);
        ASSERT_TRUE(waitForMain([&] { return !chooser->message().isHidden(); })) << file;
        EXPECT_EQ(chooser->message().text(), platform::AlbumScreen::unreadableMessage(file));
        EXPECT_TRUE(host->findText(platform::AlbumScreen::unreadableMessage(file))) << file;
        EXPECT_TRUE(platform::ImagePicker::presented()) << "the chooser stays for another choice";
        tapText(platform::AlbumScreen::kCancelTitle);
        rest();
        EXPECT_FALSE(platform::ImagePicker::presented());
        EXPECT_EQ(form.tf->text(), "路口积水，车辆缓行") << file;
        EXPECT_EQ(form.attachImgList, before) << file;
    }

    // A photo of some height in the first slot and two more, then the report goes out with the three
    // photos the form shows (a strip four pixels high keeps no sides through the upload's JPEG).
    pickPhoto(form, *form.imgV1, picturesFolder() / "progressive.jpg", "重新选择");
    pickPhoto(form, *form.imgV2, picturesFolder() / "grey.jpg");
    pickPhoto(form, *form.imgV3, picturesFolder() / "turned-right.jpg");
    const std::vector<std::shared_ptr<platform::Image>> shown = form.attachImgList;
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_TRUE(tap(*form.btnSend));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    const auto uploads = acceptedUploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["fields"]["remark"], platform::Json("路口积水，车辆缓行"));
    const auto& photos = uploads[0]["photos"].items();
    ASSERT_EQ(photos.size(), 3u);
    const PhotoLook looks[] = {kPhotos[4].look, kPhotos[5].look, kPhotos[2].look};
    for (size_t i = 0; i < photos.size(); ++i) {
        const auto received = pictureAt(*photos[i].asString());
        ASSERT_TRUE(received) << "photo " << i;
        EXPECT_EQ(std::pair(received->width(), received->height()),
                  std::pair(shown[i]->width(), shown[i]->height()))
            << "photo " << i;
        EXPECT_TRUE(upright(*received, looks[i])) << "photo " << i;
    }
}

// A phone keeps a small copy of the photo in its Exif block, and the grid shows that copy; an editor may
// change the photo and leave the copy as it was. The form gets the photo itself, upright.
TEST_F(ReportPhotoChooserTest, APhotoWhoseExifThumbnailIsStaleArrivesAsThePhotoUpright) {
    constexpr testsupport::QuadrantColours kGreen = {0x00C000, 0x00C000, 0x00C000, 0x00C000};
    const PhotoLook look{.uprightWidth = 450,
                         .uprightHeight = 600,
                         .orientation = 6,
                         .exifThumbnail = testsupport::quadrantJpeg(160, 120, kGreen, {})};
    const auto file = write("edited.jpg", testsupport::photoJpeg(look));
    openReports();
    tapText("碰撞追尾");
    ItemReportNewView& form = trafficForm();
    platform::AlbumScreen* chooser = openChooser(*form.imgV1);
    ASSERT_TRUE(chooser);
    platform::AlbumThumbnailView* shown = nullptr;
    ASSERT_TRUE(waitForMain([&] {
        shown = chooser->thumbnailOf(file);
        return shown && shown->image();
    }));
    EXPECT_LE(testsupport::quadrantMismatch(*shown->image(), kGreen), 24) << "the grid shows the Exif copy";

    tapThumbnail(*chooser, file);
    ASSERT_TRUE(waitForMain([&] { return !form.attachImgList.empty(); }));
    const auto& kept = *form.attachImgList[0];
    EXPECT_EQ(std::pair(kept.width(), kept.height()), std::pair(300, 400));
    EXPECT_TRUE(testsupport::looksUpright(kept, Ink::Rgb));
}

// A file far longer than any photo (64 GB here, sparse, so it costs no disk) is refused without being
// read: its thumbnail says there is no preview and choosing it says it cannot be read, while the folder's
// photo beside it still shows, is chosen and goes out with the report.
TEST_F(ReportPhotoChooserTest, AHugeFileIsRefusedUnreadAndThePhotoBesideItGoesOut) {
    const auto huge = picturesFolder() / "big.jpg";
    { std::ofstream created(huge); }
    std::filesystem::resize_file(huge, 64ULL << 30);
    const auto photo = write("upright.jpg", testsupport::photoJpeg({600, 450, 1}));
    openReports();
    tapText("碰撞追尾");
    ItemReportNewView& form = trafficForm();
    typeInto(*form.tf, "路口积水，车辆缓行");

    platform::AlbumScreen* chooser = openChooser(*form.imgV1);
    ASSERT_TRUE(chooser);
    tapThumbnail(*chooser, huge);
    ASSERT_TRUE(waitForMain([&] { return !chooser->message().isHidden(); }));
    EXPECT_TRUE(host->findText(platform::AlbumScreen::unreadableMessage(huge)));
    EXPECT_TRUE(chooser->thumbnailOf(huge)->showsNoPreview());
    ASSERT_TRUE(waitForMain([&] {
        const platform::AlbumThumbnailView* shown = chooser->thumbnailOf(photo);
        return shown && shown->image();
    })) << "the photo's thumbnail shows";

    tapThumbnail(*chooser, photo);
    ASSERT_TRUE(waitForMain([&] { return !form.attachImgList.empty(); }));
    ASSERT_TRUE(tap(*form.btnSend));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    const auto uploads = acceptedUploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["photos"].items().size(), 1u);
}
