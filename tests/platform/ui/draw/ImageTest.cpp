/*
 * Checks that Image decodes, encodes and resizes correctly, comparing 32-bit values with alpha in
 * the top byte and colour already multiplied by it. The helpers build PNG and JPEG files in memory
 * without using the encoder under test, so a mistake shared by encoder and decoder cannot cancel
 * itself out. Decoding tests pass those bytes to Image and compare pixels, exactly for PNG and
 * within a tolerance for JPEG. Encoding and resizing tests start from small generated pictures
 * whose results can be worked out by hand. The tests share no changing state and can run in any
 * order.
 */
#include "platform/ui/draw/Image.h"
#include "tests/support/JpegWriter.h"
#include "tests/support/PhotoFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <png.h>

using namespace platform;

namespace {

// --- Sample files written with the libraries directly, in kinds our own encoders never produce ---

struct PngFile {
    int width;
    int height;
    int colorType;
    int bitDepth;
    bool interlaced;
    Bytes rows;  // packed samples, 16-bit ones big-endian
    // Needed for palette pictures; `rows` then holds indices into this list instead of colours.
    std::vector<png_color> palette = {};
    // One alpha per palette entry, in palette order. PNG treats entries beyond the end of this
    // list as opaque.
    Bytes paletteAlpha = {};
};

// The write callback libpng calls repeatedly, each time with the next piece of the file, so it has
// to append. The io pointer is the `Bytes` that writePngFile registered.
void appendToBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// With `headerOnly` the file stops after its header, which is all a size check needs to see.
Bytes writePngFile(const PngFile& file, bool headerOnly = false) {
    Bytes out;
    // No error handler is installed and no jump target is set, so an error inside libpng ends the
    // process instead of returning here. The PngFile must therefore describe a picture libpng
    // accepts.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(file.width), png_uint_32(file.height), file.bitDepth, file.colorType,
                 file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and its alphas have to be set before png_write_info, which writes them out ahead
    // of the pixel data.
    if (!file.palette.empty()) png_set_PLTE(png, info, file.palette.data(), int(file.palette.size()));
    if (!file.paletteAlpha.empty()) {
        png_set_tRNS(png, info, file.paletteAlpha.data(), int(file.paletteAlpha.size()), nullptr);
    }
    png_write_info(png, info);
    if (!headerOnly) {
        // libpng works out the packed row length from the header: four 2-bit pixels take 1 byte,
        // two 16-bit RGB pixels take 12. `rows` must hold this many bytes for each line, without
        // padding.
        const size_t rowBytes = png_get_rowbytes(png, info);
        std::vector<png_bytep> rows;
        // Rows are listed top to bottom even for an interlaced file, because png_write_image picks
        // the pixels for each Adam7 pass itself. The cast only satisfies libpng's signature.
        for (int y = 0; y < file.height; ++y) rows.push_back(const_cast<png_bytep>(&file.rows[y * rowBytes]));
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

using Ink = testsupport::JpegLayout::Ink;

// A square JPEG of one flat colour, so each decoded pixel can be checked against the same expected
// value.
struct JpegFile {
    Ink ink;
    bool progressive;
    std::vector<std::uint8_t> colour;  // one sample per ink channel, the same in every pixel
    int side = 16;
};

// A CMYK file carries the Adobe marker alone, as libjpeg writes it, and no JFIF header.
Bytes writeJpegFile(const JpegFile& file) {
    const testsupport::JpegLayout layout{
        file.side, file.side, file.ink, 95, file.progressive, file.ink != Ink::Cmyk, {}};
    // The callback ignores the row number because all rows are equal. Each holds `side` copies of
    // `colour`, so an RGB row of 16 pixels is 48 bytes.
    return testsupport::writeJpeg(layout, [&](int) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < file.side; ++x) row.insert(row.end(), file.colour.begin(), file.colour.end());
        return row;
    });
}

// Straight (not premultiplied) RGBA bytes of a PNG, read without our decoder.
Bytes straightRgbaOf(const Bytes& png) {
    // Uses libpng's simplified reading interface, which requires the rest of the struct to be zero
    // and the version to be set before the first call. A failure returns no bytes, which cannot
    // equal a non-empty expectation.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    // Set after the header is read, since that call fills in the file's own format; this asks for
    // conversion to 8-bit RGBA. The row stride of 0 below means tightly packed rows.
    image.format = PNG_FORMAT_RGBA;
    Bytes rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    return rgba;
}

// The largest difference in any one of the four bytes, alpha included. 0xFFC86432 against
// 0xFFC56433 gives 3, from red, not the sum of 4.
int channelDistance(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return largest;
}

// A horizontal grey ramp, opaque.
std::shared_ptr<Image> ramp(int width, int height) {
    // Width must be at least 2, because the step divides by width - 1. With width 9 the greys run
    // 0, 31, 63 and on to 255; multiplying by 0x010101 copies the grey into red, green and blue.
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(0xFF000000u | 0x010101u * std::uint32_t(x * 255 / (width - 1)));
    }
    return Image::fromPixels(width, height, pixels);
}

// Black where x + y is even, so the top-left pixel is black. For an even side, black and white are
// equal in number and the mean is 127.5.
std::shared_ptr<Image> checkerboard(int side) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) pixels.push_back((x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
    }
    return Image::fromPixels(side, side, pixels);
}

// Premultiplied pixels, translucent ones included.
const std::vector<std::uint32_t> kTranslucent = {0xFFFF0000u, 0x80402010u, 0x00000000u,
                                                 0x01010001u, 0xFE7F00FEu, 0x80808080u};

// --- Decoding ---

TEST(Image, DecodesEveryPngKindIntoPremultipliedPixels) {
    struct Case {
        const char* name;
        PngFile file;
        std::vector<std::uint32_t> expected;
    };
    // Expected colours are channel times alpha over 255, rounded: 200 at alpha 128 is 100.4, so
    // 0x64. Packed samples start at the high bits: 0x1B is 00 01 10 11, palette entries 0 to 3,
    // and 0xA0 starts 1010, white, black, white, black. In the interlaced picture red is 100 times
    // the column and green 100 times the row, so a pixel put in the wrong place shows.
    const Case cases[] = {
        {"palette with transparency",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1}, {{255, 0, 0}, {0, 255, 0}}, {255, 128}},
         {0xFFFF0000u, 0x80008000u}},
        {"2-bit palette",
         {4,
          1,
          PNG_COLOR_TYPE_PALETTE,
          2,
          false,
          {0x1B},
          {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}}},
         {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF0000FFu}},
        {"1-bit grey",
         {4, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0xA0}},
         {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u}},
        {"8-bit grey",
         {3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0, 128, 255}},
         {0xFF000000u, 0xFF808080u, 0xFFFFFFFFu}},
        {"grey with alpha", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {200, 128, 77, 0}}, {0x80646464u, 0}},
        {"straight rgba", {1, 1, PNG_COLOR_TYPE_RGBA, 8, false, {200, 100, 50, 128}}, {0x80643219u}},
        {"16-bit rgb",
         {2, 1, PNG_COLOR_TYPE_RGB, 16, false, {0xFF, 0xFF, 0, 0, 0x80, 0x80, 0, 0, 0xFF, 0xFF, 0, 0}},
         {0xFFFF0080u, 0xFF00FF00u}},
        {"16-bit rgba",
         {1, 1, PNG_COLOR_TYPE_RGBA, 16, false, {0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF}},
         {0xFFFF0000u}},
        {"interlaced rgb",
         {3, 3, PNG_COLOR_TYPE_RGB, 8, true, {0, 0,   7,   100, 0, 7,   200, 0,   7,   0, 100, 7,   100, 100,
                                              7, 200, 100, 7,   0, 200, 7,   100, 200, 7, 200, 200, 7}},
         {0xFF000007u, 0xFF640007u, 0xFFC80007u, 0xFF006407u, 0xFF646407u, 0xFFC86407u, 0xFF00C807u,
          0xFF64C807u, 0xFFC8C807u}},
    };
    // PNG is lossless, so the pixels must match exactly; a tolerance would hide a rounding or
    // channel order mistake.
    for (const auto& c : cases) {
        const auto image = Image::decode(writePngFile(c.file));
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width(), c.file.width) << c.name;
        EXPECT_EQ(image->height(), c.file.height) << c.name;
        EXPECT_EQ(image->pixels(), c.expected) << c.name;
        EXPECT_EQ(image->scale(), 1.0) << c.name;
    }
}

TEST(Image, DecodesJpegKindsCloseToTheirColour) {
    struct Case {
        const char* name;
        JpegFile file;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"baseline rgb", {Ink::Rgb, false, {200, 100, 50}}, 0xFFC86432u},
        {"progressive rgb", {Ink::Rgb, true, {20, 120, 220}}, 0xFF1478DCu},
        {"grey", {Ink::Gray, false, {90}}, 0xFF5A5A5Au},
        // Adobe CMYK stores ink inverted: 255 means none, so this is yellow.
        {"adobe cmyk", {Ink::Cmyk, false, {255, 255, 0, 255}}, 0xFFFFFF00u},
    };
    for (const auto& c : cases) {
        const auto image = Image::decode(writeJpegFile(c.file));
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width(), 16) << c.name;
        // Every pixel is checked, not a sample. The tolerance of 3 per channel leaves room for
        // JPEG's colour conversion and rounding.
        for (auto pixel : image->pixels()) ASSERT_LE(channelDistance(pixel, c.expected), 3) << c.name;
    }
}

TEST(Image, RefusesHostileBytesWithoutCrashing) {
    // Sound files to start from; the cases below cut or alter copies of them, so the damage is
    // what makes each one fail.
    const Bytes png = writePngFile({8, 8, PNG_COLOR_TYPE_RGB, 8, false, Bytes(8 * 8 * 3, 0x5A)});
    const Bytes jpeg = *ramp(64, 32)->jpegData(0.9);
    Bytes hugeJpeg = jpeg;  // the same picture claiming 60000 x 60000 in its frame header
    const Bytes startOfFrame = {0xFF, 0xC0};
    const auto frame =
        std::search(hugeJpeg.begin(), hugeJpeg.end(), startOfFrame.begin(), startOfFrame.end());
    ASSERT_NE(frame, hugeJpeg.end());
    const Bytes hugeSize = {0xEA, 0x60, 0xEA, 0x60};
    // Five bytes into the frame header come after the marker (2), the segment length (2) and the
    // sample precision (1). There lie height and width, two big-endian bytes each, and 0xEA60 is
    // 60000.
    std::copy(hugeSize.begin(), hugeSize.end(), frame + 5);
    Bytes noise(300);
    std::uint32_t seed = 12345;
    // A fixed seed gives the same noise in each run, so a failure can be repeated. The top byte is
    // taken because the low bits of such a generator repeat quickly.
    for (auto& byte : noise) byte = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    // The first 8 bytes are the PNG signature, so the noise gets past a check of the file kind and
    // reaches the PNG reader.
    Bytes pngThenNoise(png.begin(), png.begin() + 8);
    pngThenNoise.insert(pngThenNoise.end(), noise.begin(), noise.end());
    // Three bytes cover the start-of-image marker and the 0xFF opening the next marker, enough to
    // look like a JPEG.
    Bytes jpegThenNoise(jpeg.begin(), jpeg.begin() + 3);
    jpegThenNoise.insert(jpegThenNoise.end(), noise.begin(), noise.end());

    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"truncated png", Bytes(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2))},
        {"jpeg cut inside its tables", Bytes(jpeg.begin(), jpeg.begin() + 200)},
        {"jpeg cut inside its scan", Bytes(jpeg.begin(), jpeg.end() - 60)},
        {"png claiming 100000 x 100000",
         writePngFile({100000, 100000, PNG_COLOR_TYPE_RGBA, 8, false, {}}, true)},
        {"jpeg claiming 60000 x 60000", hugeJpeg},
        {"png signature then noise", pngThenNoise},
        {"jpeg signature then noise", jpegThenNoise},
        {"noise", noise},
        {"text", bytesOf("<html>not an image</html>")},
    };
    // Refusal means an empty result. A picture filled in only as far as the data went would fail
    // the truncated cases.
    for (const auto& c : cases) EXPECT_FALSE(Image::decode(c.bytes)) << c.name;
    EXPECT_FALSE(Image::fromArchived({}));
}

// A camera's file may end right after its pixel data, without the end marker, and is a whole photo then;
// a download that ends before its end marker was cut off on the way. Data cut inside a scan is no photo
// either.
TEST(Image, APhotoFileMayLackItsEndMarkerButADownloadMayNot) {
    constexpr auto kPhotoFile = Image::JpegSource::PhotoFile;
    for (const bool progressive : {false, true}) {
        const Bytes whole =
            testsupport::photoJpeg({.uprightWidth = 64, .uprightHeight = 48, .progressive = progressive});
        // Confirms that the last two bytes are the end marker, so that dropping two bytes below
        // removes the marker and no pixel data.
        ASSERT_EQ(Bytes(whole.end() - 2, whole.end()), (Bytes{0xFF, 0xD9}));
        const Bytes withoutEnd(whole.begin(), whole.end() - 2);
        const Bytes startOfScan = {0xFF, 0xDA};
        const auto pixels = std::search(whole.begin(), whole.end(), startOfScan.begin(), startOfScan.end());
        // Keeps the cut below inside the file. For a scan of three components the marker and scan
        // header take 14 of the 20 bytes, which leaves 6 of pixel data.
        ASSERT_LT(pixels + 20, whole.end());
        const Bytes cutInPixels(whole.begin(), pixels + 20);  // a few bytes into the first scan's data
        const std::string name = progressive ? "progressive" : "baseline";

        const auto photo = Image::decode(withoutEnd, Image::kMaxPixels, kPhotoFile);
        ASSERT_TRUE(photo) << name;
        EXPECT_EQ(std::pair(photo->width(), photo->height()), std::pair(64, 48)) << name;
        EXPECT_TRUE(testsupport::looksUpright(*photo, testsupport::PhotoLook::Ink::Rgb)) << name;
        // 8 x 6 is an eighth of 64 x 48 on both sides, so the scaled path has to accept the
        // missing marker as well.
        const auto scaled = Image::decodeCovering(withoutEnd, 8, 6, Image::kMaxPixels, kPhotoFile);
        ASSERT_TRUE(scaled) << name;
        EXPECT_EQ(std::pair(scaled->width(), scaled->height()), std::pair(8, 6)) << name;

        // Without a source argument the stricter download rule applies, to the same bytes that
        // were accepted above.
        EXPECT_FALSE(Image::decode(withoutEnd)) << name << " download";
        EXPECT_FALSE(Image::decode(cutInPixels, Image::kMaxPixels, kPhotoFile)) << name;
        EXPECT_FALSE(Image::decodeCovering(cutInPixels, 8, 6, Image::kMaxPixels, kPhotoFile)) << name;
    }
}

TEST(Image, DecodesLargeFlatPicturesThatCompressVeryWell) {
    // A 1-bit row of 1024 pixels is 128 bytes, so the PNG unpacks from 131072 identical bytes that
    // compress to very little. A decoder that refused files for having too many pixels per byte
    // would fail here.
    const int side = 1024;
    const Bytes whitePng =
        writePngFile({side, side, PNG_COLOR_TYPE_GRAY, 1, false, Bytes((side / 8) * side, 0xFF)});
    const Bytes greyJpeg = writeJpegFile({Ink::Gray, true, {128}, side});
    for (const Bytes* file : {&whitePng, &greyJpeg}) {
        const auto image = Image::decode(*file);
        ASSERT_TRUE(image) << file->size() << " bytes";
        EXPECT_EQ(image->width(), side);
        // The last pixel is checked because it is right only if decoding reached the end of the
        // picture.
        EXPECT_LE(
            channelDistance(image->pixel(side - 1, side - 1), file == &whitePng ? 0xFFFFFFFFu : 0xFF808080u),
            1);
    }
}

TEST(Image, RefusesAPictureOfMorePixelsThanTheCallerAllows) {
    // Both pictures have 16 pixels, 4 x 4 and 8 x 2. A limit of 16 accepts them and 15 does not,
    // so the limit is inclusive and counts pixels, not sides.
    const Bytes png = *checkerboard(4)->pngData();
    const Bytes jpeg = *ramp(8, 2)->jpegData(0.9);
    for (const Bytes* file : {&png, &jpeg}) {
        EXPECT_TRUE(Image::decode(*file, 16)) << file->size() << " bytes";
        EXPECT_FALSE(Image::decode(*file, 15)) << file->size() << " bytes";
    }
    // Restoring from an archive obeys the same limit as decoding a file.
    EXPECT_TRUE(Image::fromArchived({png}, 16));
    EXPECT_FALSE(Image::fromArchived({png}, 15));
}

// --- Encoding ---

TEST(Image, PngRoundTripKeepsExactPremultipliedPixels) {
    const auto image = Image::fromPixels(3, 2, kTranslucent);
    ASSERT_TRUE(image);
    const auto png = image->pngData();
    ASSERT_TRUE(png);
    const auto decoded = Image::decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    // PNG stores straight colour, so each pixel is divided by its alpha and multiplied again.
    // Rounding to nearest both ways brings the value back: 0x40 at alpha 0x80 becomes 127.5,
    // stored as 128, and returns as 64.25, so 0x40.
    EXPECT_EQ(decoded->pixels(), kTranslucent);
    EXPECT_EQ(Image::fromArchived(image->archived())->pixels(), kTranslucent);
}

TEST(Image, PngStoresStraightColour) {
    // The second value is 50 * 255 / 128 = 99.6, so 100, and the third 25 * 255 / 128 = 49.8, so
    // 50. A fully transparent pixel has no colour to recover and is stored as zeros.
    const auto image = Image::fromPixels(2, 1, {0x80643219u, 0x00000000u});
    const Bytes expected = {199, 100, 50, 128, 0, 0, 0, 0};  // the straight colour nearest to 0x64 of 0x80
    EXPECT_EQ(straightRgbaOf(*image->pngData()), expected);
}

TEST(Image, KeepsDecodedPngBytesUntilPixelsChange) {
    // Written by libpng directly, interlaced: our encoder would never produce these same bytes.
    const Bytes original = writePngFile({2, 2, PNG_COLOR_TYPE_GRAY, 8, true, {10, 20, 30, 40}});
    const auto image = Image::decode(original);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->archived().pngData, original);
    EXPECT_EQ(image->pngData(), original);

    // After an edit the kept file no longer matches the pixels, so pngData must encode afresh
    // instead of returning the old bytes.
    image->editPixels([](auto& pixels) { pixels[0] = 0xFF0000FFu; });
    const auto reencoded = image->pngData();
    ASSERT_TRUE(reencoded);
    EXPECT_NE(*reencoded, original);
    EXPECT_EQ(Image::decode(*reencoded)->pixel(0, 0), 0xFF0000FFu);
    // The untouched pixel, grey 40 or 0x28, must survive the edit and the trip through the
    // archive.
    EXPECT_EQ(Image::fromArchived(image->archived())->pixel(1, 1), 0xFF282828u);
}

TEST(Image, JpegIsCloseAndShrinksWithQuality) {
    const auto image = ramp(64, 32);
    const auto fine = image->jpegData(0.9);
    const auto coarse = image->jpegData(0.2);
    ASSERT_TRUE(fine && coarse);
    // A smaller file at the lower quality shows that the quality argument reaches the encoder.
    EXPECT_LT(coarse->size(), fine->size());
    const auto decoded = Image::decode(*fine);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 64);
    ASSERT_EQ(decoded->height(), 32);
    int worst = 0;
    for (size_t i = 0; i < decoded->pixels().size(); ++i) {
        worst = std::max(worst, channelDistance(decoded->pixels()[i], image->pixels()[i]));
    }
    EXPECT_LE(worst, 6);
}

TEST(Image, JpegShowsTranslucencyOverWhite) {
    const auto image = Image::fromPixels(8, 8, std::vector<std::uint32_t>(64, 0x80800000u));  // half red
    const auto decoded = Image::decode(*image->jpegData(1.0));
    ASSERT_TRUE(decoded);
    // JPEG has no alpha, so the picture is laid over white. Each channel gains the uncovered 255 -
    // 128 = 127: red 128 + 127 = 255, green and blue 0 + 127 = 0x7F.
    EXPECT_LE(channelDistance(decoded->pixel(4, 4), 0xFFFF7F7Fu), 3);
}

// --- Sizes and resizing ---

TEST(Image, RefusesSizesOutOfRange) {
    struct Case {
        int width;
        int height;
    };
    // Covers zero and negative sides, one side just over the limit, and a pair refused by 8192 x
    // 8193 = 67117056 pixels. Creating and resizing must refuse the same sizes.
    const Case cases[] = {{0, 1}, {1, 0}, {-1, 5}, {Image::kMaxSide + 1, 1}, {8192, 8193}};
    const auto source = Image::blank(2, 2);
    for (auto [width, height] : cases) {
        EXPECT_FALSE(Image::blank(width, height)) << width << "x" << height;
        EXPECT_FALSE(source->resized(width, height)) << width << "x" << height;
    }
    // Three pixels cannot fill 2 x 2, so a count that does not match the size is refused.
    EXPECT_FALSE(Image::fromPixels(2, 2, std::vector<std::uint32_t>(3)));
    const auto blank = Image::blank(3, 2);
    ASSERT_TRUE(blank);
    // A blank picture is fully transparent, with all bytes zero.
    EXPECT_EQ(blank->pixels(), std::vector<std::uint32_t>(6, 0));
}

TEST(Image, ShrinkingAveragesEverySourcePixel) {
    struct Case {
        int side;
        int target;
        int tolerance;  // the filter is cut off at the borders, so border pixels lean a little
    };
    // A nearest-pixel scaler would give pure black or white here; averaging gives mid grey everywhere.
    for (auto [side, target, tolerance] : {Case{2, 1, 1}, Case{4, 2, 4}, Case{16, 4, 4}}) {
        const auto small = checkerboard(side)->resized(target, target);
        ASSERT_TRUE(small);
        EXPECT_EQ(small->width(), target);
        EXPECT_EQ(small->height(), target);
        for (auto pixel : small->pixels()) EXPECT_LE(channelDistance(pixel, 0xFF808080u), tolerance) << side;
    }
    // The inner four pixels lie away from the borders, so they must come within 1 of mid grey,
    // tighter than the 4 allowed for the whole picture above.
    const auto inner = checkerboard(16)->resized(4, 4);
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 3; ++x) EXPECT_LE(channelDistance(inner->pixel(x, y), 0xFF808080u), 1);
    }
}

TEST(Image, ResizingKeepsFlatColourAndRampsExactEnough) {
    const auto flat = Image::fromPixels(5, 3, std::vector<std::uint32_t>(15, 0x80402010u));
    // Shrinking, keeping and enlarging must all return a flat colour unchanged, which holds only
    // if the filter weights for each pixel add up to one.
    for (auto [width, height] : {std::pair{2, 1}, std::pair{5, 3}, std::pair{13, 7}}) {
        EXPECT_EQ(flat->resized(width, height)->pixels(),
                  std::vector<std::uint32_t>(size_t(width * height), 0x80402010u));
    }
    const auto same = ramp(9, 2)->resized(9, 2);
    EXPECT_EQ(same->pixels(), ramp(9, 2)->pixels());

    const auto wide = ramp(2, 1)->resized(6, 1);  // black to white, enlarged: a smooth rise
    // Each grey must be at least as light as its left neighbour, so overshoot from the filter may
    // not show as a dip. The ends may stray from black and white by less than 40.
    for (int x = 1; x < 6; ++x) EXPECT_GE(wide->pixel(x, 0) & 0xFF, wide->pixel(x - 1, 0) & 0xFF) << x;
    EXPECT_LT(wide->pixel(0, 0) & 0xFF, 40u);
    EXPECT_GT(wide->pixel(5, 0) & 0xFF, 215u);
    EXPECT_EQ(wide->pixel(2, 0) >> 24, 0xFFu);
}

TEST(Image, ResizingTranslucentEdgesStaysPremultiplied) {
    // Opaque white next to transparent: the cubic overshoots, but colour never exceeds alpha.
    const auto edge = Image::fromPixels(2, 1, {0xFFFFFFFFu, 0x00000000u})->resized(7, 3);
    for (auto pixel : edge->pixels()) {
        const auto alpha = pixel >> 24;
        // Shifts 0, 8 and 16 select blue, green and red. At alpha 0x60, for example, none of them
        // may exceed 0x60.
        for (int shift : {0, 8, 16}) EXPECT_LE((pixel >> shift) & 0xFF, alpha);
    }
}

}  // namespace
