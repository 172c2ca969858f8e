// Phone cameras store a portrait photo on its side and record the turn in Exif: every way a photo is
// decoded must give it upright, whole or scaled by the JPEG decoder.
#include "platform/ui/draw/EmbeddedThumbnail.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/CameraPhoto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace platform;
using testsupport::QuadrantColours;

namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
// The scene every photo below shows once upright: 64 x 48, four quadrants of these colours.
constexpr QuadrantColours kUpright = {kRed, kGreen, kBlue, kWhite};
constexpr int kShownWidth = 64;
constexpr int kShownHeight = 48;

// How each orientation's camera stores that scene: the quadrants as they lie in the file.
struct StoredPhoto {
    int orientation;
    int width;
    int height;
    QuadrantColours stored;
};
constexpr StoredPhoto kStoredPhotos[] = {
    {1, 64, 48, {kRed, kGreen, kBlue, kWhite}},  // as seen
    {2, 64, 48, {kGreen, kRed, kWhite, kBlue}},  // mirrored left to right
    {3, 64, 48, {kWhite, kBlue, kGreen, kRed}},  // upside down
    {4, 64, 48, {kBlue, kWhite, kRed, kGreen}},  // mirrored top to bottom
    {5, 48, 64, {kRed, kBlue, kGreen, kWhite}},  // mirrored across the top-left diagonal
    {6, 48, 64, {kGreen, kWhite, kRed, kBlue}},  // the scene's top along the file's left side
    {7, 48, 64, {kWhite, kGreen, kBlue, kRed}},  // mirrored across the top-right diagonal
    {8, 48, 64, {kBlue, kRed, kWhite, kGreen}},  // the scene's top along the file's right side
};

// JPEG keeps flat colour within a few steps.
constexpr int kJpegTolerance = 24;

}  // namespace

TEST(PhotoOrientation, EveryOrientationDecodesUprightWholeAndScaled) {
    for (const StoredPhoto& photo : kStoredPhotos) {
        for (const bool bigEndian : {false, true}) {
            const Bytes jpeg = testsupport::quadrantJpeg(
                photo.width, photo.height, photo.stored,
                testsupport::exifRecordingOrientation(photo.orientation, bigEndian));
            const std::string name =
                "orientation " + std::to_string(photo.orientation) + (bigEndian ? " Motorola" : " Intel");
            const auto whole = Image::decode(jpeg);
            ASSERT_TRUE(whole) << name;
            EXPECT_EQ(whole->width(), kShownWidth) << name;
            EXPECT_EQ(whole->height(), kShownHeight) << name;
            EXPECT_LE(testsupport::quadrantMismatch(*whole, kUpright), kJpegTolerance) << name;
            // An eighth of the shown size asks for the decoder's smallest scale on either side.
            const auto eighth = Image::decodeCovering(jpeg, kShownWidth / 8, kShownHeight / 8);
            ASSERT_TRUE(eighth) << name;
            EXPECT_EQ(eighth->width(), kShownWidth / 8) << name;
            EXPECT_EQ(eighth->height(), kShownHeight / 8) << name;
            EXPECT_LE(testsupport::quadrantMismatch(*eighth, kUpright), kJpegTolerance) << name;
        }
    }
}

TEST(PhotoOrientation, ABrokenOrForeignExifBlockLeavesThePhotoAsStored) {
    const Bytes turned = testsupport::exifRecordingOrientation(6);
    Bytes unknownByteOrder = turned;
    unknownByteOrder[6] = unknownByteOrder[7] = 'X';
    Bytes directoryPastTheEnd = turned;  // the first directory's offset, after "Exif\0\0", "II" and 42
    std::fill(directoryPastTheEnd.begin() + 10, directoryPastTheEnd.begin() + 14, 0xF0);
    Bytes exifThenNoise = bytesOf(std::string("Exif\0\0", 6));
    std::uint32_t seed = 77;
    for (int i = 0; i < 64; ++i)
        exifThenNoise.push_back(std::uint8_t((seed = seed * 1103515245u + 12345u) >> 24));
    struct Case {
        const char* name;
        Bytes app1;
    };
    const Case cases[] = {
        {"no Exif block", {}},
        {"orientation 0", testsupport::exifRecordingOrientation(0)},
        {"orientation 9", testsupport::exifRecordingOrientation(9)},
        {"block cut inside its TIFF header", Bytes(turned.begin(), turned.begin() + 9)},
        {"block cut inside its directory", Bytes(turned.begin(), turned.begin() + 20)},
        {"unknown byte order", unknownByteOrder},
        {"directory past the end", directoryPastTheEnd},
        {"Exif header then noise", exifThenNoise},
        {"XMP instead of Exif", bytesOf("http://ns.adobe.com/xap/1.0/")},
    };
    for (const Case& c : cases) {
        const auto image = Image::decode(testsupport::quadrantJpeg(48, 64, kStoredPhotos[5].stored, c.app1));
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width(), 48) << c.name;
        EXPECT_EQ(image->height(), 64) << c.name;
        EXPECT_LE(testsupport::quadrantMismatch(*image, kStoredPhotos[5].stored), kJpegTolerance) << c.name;
    }
}

// A camera stores the thumbnail in its Exif block as it stores the photo, so the photo's turn applies to it,
// and only that turn: a tag in an Exif block of the thumbnail's own turns it no further.
TEST(EmbeddedThumbnail, ComesUprightAsItsPhotoDoes) {
    for (const StoredPhoto& photo : kStoredPhotos) {
        for (const bool bigEndian : {false, true}) {
            for (const int ownTag : {0, 3, 6}) {
                const Bytes thumbnail = testsupport::quadrantJpeg(
                    photo.width / 2, photo.height / 2, photo.stored,
                    ownTag ? testsupport::exifRecordingOrientation(ownTag) : Bytes{});
                const Bytes jpeg = testsupport::quadrantJpeg(
                    photo.width, photo.height, photo.stored,
                    testsupport::exifRecordingOrientation(photo.orientation, bigEndian, thumbnail));
                const std::string name = "orientation " + std::to_string(photo.orientation) +
                                         (bigEndian ? " Motorola" : " Intel") + ", thumbnail's own tag " +
                                         std::to_string(ownTag);
                const auto small = EmbeddedThumbnail::decodeUpright(jpeg);
                ASSERT_TRUE(small) << name;
                EXPECT_EQ(small->width(), kShownWidth / 2) << name;
                EXPECT_EQ(small->height(), kShownHeight / 2) << name;
                EXPECT_LE(testsupport::quadrantMismatch(*small, kUpright), kJpegTolerance) << name;
            }
        }
    }
}

// Ahead of the Exif block the decoder steps over stray bytes, fill bytes, markers that carry no length and
// an APPn or comment whose length is under 2; the thumbnail is found past them as the photo's turn is.
TEST(EmbeddedThumbnail, IsFoundPastWhatTheDecoderStepsOver) {
    const StoredPhoto& photo = kStoredPhotos[2];  // upside down: shows wrong unless turned
    const Bytes thumbnail = testsupport::quadrantJpeg(photo.width / 2, photo.height / 2, photo.stored, {});
    const Bytes plain = testsupport::quadrantJpeg(photo.width, photo.height, photo.stored,
                                                  testsupport::exifRecordingOrientation(3, false, thumbnail));
    ASSERT_EQ(plain[2], 0xFF);
    ASSERT_EQ(plain[3], 0xE1) << "the Exif block follows the start of the image";
    struct Case {
        const char* name;
        Bytes before;
    };
    const Case cases[] = {
        {"a stray byte", {0x00}},
        {"a stuffed zero", {0xFF, 0x00}},
        {"fill bytes", {0xFF, 0xFF}},
        {"a restart marker", {0xFF, 0xD3}},
        {"TEM", {0xFF, 0x01}},
        {"an APP15 of length 0", {0xFF, 0xEF, 0x00, 0x00}},
        {"a comment of length 1", {0xFF, 0xFE, 0x00, 0x01}},
    };
    const Bytes comment = {0xFF, 0xFE, 0x00, 0x04, 'o', 'k'};  // a JPEG's start is taken only before a marker
    for (const Case& c : cases) {
        Bytes jpeg = plain;
        jpeg.insert(jpeg.begin() + 2, c.before.begin(), c.before.end());
        jpeg.insert(jpeg.begin() + 2, comment.begin(), comment.end());
        const auto whole = Image::decode(jpeg);
        ASSERT_TRUE(whole) << c.name;
        EXPECT_LE(testsupport::quadrantMismatch(*whole, kUpright), kJpegTolerance) << c.name;
        const auto small = EmbeddedThumbnail::decodeUpright(jpeg);
        ASSERT_TRUE(small) << c.name;
        EXPECT_LE(testsupport::quadrantMismatch(*small, kUpright), kJpegTolerance) << c.name;
    }
}

// Where there is no thumbnail to trust, the caller decodes the photo itself.
TEST(EmbeddedThumbnail, NoneComesOfAPhotoWithoutAUsableOne) {
    const auto photoWith = [](const Bytes& thumbnail) {
        return testsupport::quadrantJpeg(64, 48, kUpright,
                                         testsupport::exifRecordingOrientation(1, false, thumbnail));
    };
    const Bytes fitting = testsupport::quadrantJpeg(32, 24, kUpright, {});
    const Bytes whole = photoWith(fitting);
    const std::size_t afterExif =
        4 + (std::size_t(whole[4]) << 8 | whole[5]);  // SOI, then APP1 and its length
    struct Case {
        const char* name;
        Bytes jpeg;
    };
    const Case cases[] = {
        {"no Exif block", testsupport::quadrantJpeg(64, 48, kUpright, {})},
        {"an Exif block without a thumbnail", photoWith({})},
        {"a letterboxed thumbnail", photoWith(testsupport::quadrantJpeg(32, 32, kUpright, {}))},
        {"a thumbnail that is no picture", photoWith(bytesOf("no JPEG at all"))},
        {"a thumbnail cut short",
         photoWith(Bytes(fitting.begin(), fitting.begin() + std::ptrdiff_t(fitting.size() / 2)))},
        {"the start cut before the photo's size",
         Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(afterExif))},
        {"no JPEG", bytesOf("a text file")},
    };
    for (const Case& c : cases) EXPECT_FALSE(EmbeddedThumbnail::decodeUpright(c.jpeg)) << c.name;
    EXPECT_TRUE(EmbeddedThumbnail::decodeUpright(whole)) << "the same photo with its thumbnail whole";
}
