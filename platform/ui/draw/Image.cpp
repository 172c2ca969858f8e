#include "platform/ui/draw/Image.h"

#include "platform/core/Dispatch.h"
#include "platform/ui/draw/ImageResampler.h"
#include "platform/ui/draw/PhotoOrientation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include <jpeglib.h>
// jpeglib.h must come first: jerror.h uses its types.
#include <jerror.h>
#include <png.h>

#include <cairo.h>

namespace platform {
namespace {

// Both codecs hand us bytes in memory order; these formats put them where a native 0xAARRGGBB
// word has them.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr std::uint32_t kPngNativeFormat = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
constexpr J_COLOR_SPACE kJpegNativeSpace = kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// A progressive JPEG can repeat scans without end; real encoders write about a dozen.
constexpr int kMaxJpegScans = 256;
constexpr long kMaxJpegWorkingMemory = 1L << 30;
constexpr int kExifMarker = JPEG_APP0 + 1;
constexpr unsigned kMaxMarkerLength = 0xFFFF;

// How many pixels a file of a given length can honestly hold: deflate expands at most 1032-fold and
// a PNG pixel can be a single bit; the Huffman coding that cameras and servers use spends at least
// one bit on every 8x8 block of a JPEG (we allow twice that). A file claiming more is hostile, and is
// refused before its pixels are allocated.
constexpr long long kMaxPngPixelsPerByte = 8 * 1033;
constexpr long long kMaxJpegPixelsPerByte = 2 * 64 * 8;

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    PhotoOrientation orientation;  // how the pixels are stored against how they are seen
};

void turnUpright(Bitmap& bitmap) {
    if (bitmap.orientation.isUpright()) return;
    bitmap.pixels = bitmap.orientation.turnedUpright(bitmap.pixels, bitmap.width, bitmap.height);
    if (bitmap.orientation.swapsSides()) std::swap(bitmap.width, bitmap.height);
    bitmap.orientation = PhotoOrientation();
}

Image::PixelSize turned(Image::PixelSize size, bool sideways) {
    return sideways ? Image::PixelSize{size.height, size.width} : size;
}

// The least size, the sides' ratio kept, that still covers `cover`, and of at most `mostPixels` pixels
// where that is set; the picture's own where it is no larger than that already.
Image::PixelSize keptSize(int width, int height, const Image::Fit& fit) {
    const double pixels = double(width) * height;
    double share = 1;
    if (!fit.cover.isEmpty())
        share = std::max(double(fit.cover.width) / width, double(fit.cover.height) / height);
    if (fit.mostPixels > 0) share = std::min(share, std::sqrt(double(fit.mostPixels) / pixels));
    if (share >= 1) return {width, height};
    // Rounded up, so that the side the cover decides meets it exactly.
    const auto side = [share](int length) {
        return std::clamp(int(std::ceil(length * share - 1e-6)), 1, length);
    };
    return {side(width), side(height)};
}

// The rows of a picture as its decoder gives them, in the picture's stored orientation: kept whole where
// the picture is wanted at its own size, else handed to the resamplers of the reduced pictures as they
// come, so a large picture never lies whole in memory.
class PictureRows {
public:
    explicit PictureRows(Image::Fit fit) : fit_(fit) {}

    // Sizes the pictures for rows of width x height stored so; the file's own size may be larger (a JPEG
    // scaled while decoding).
    void begin(int width, int height, PhotoOrientation orientation, int fileWidth, int fileHeight) {
        fileUprightWidth_ = orientation.swapsSides() ? fileHeight : fileWidth;
        orientation_ = orientation;
        const bool sideways = orientation.swapsSides();
        const Image::PixelSize kept = keptFor(width, height, orientation);
        const Image::PixelSize stretched = turned(fit_.stretchedTo, sideways);
        whole_ = kept.width == width && kept.height == height;
        if (whole_) {
            pixels_.resize(std::size_t(width) * std::size_t(height));
        } else {
            row_.resize(std::size_t(width));
            resamplers_.emplace_back(width, height, kept.width, kept.height);
        }
        if (!stretched.isEmpty() && (width > stretched.width || height > stretched.height))
            resamplers_.emplace_back(width, height, stretched.width, stretched.height);
        width_ = width;
        height_ = height;
    }
    // Where the decoder writes the next row, and then says it is done (premultiplied).
    std::uint32_t* nextRow() {
        return whole_ ? &pixels_[std::size_t(rowsDone_) * std::size_t(width_)] : row_.data();
    }
    void rowDone() {
        const std::uint32_t* row = nextRow();
        for (auto& resampler : resamplers_) resampler.addRow(row);
        ++rowsDone_;
    }
    // The size the kept picture takes for a source of width x height stored so, in that orientation.
    Image::PixelSize keptFor(int width, int height, PhotoOrientation orientation) const {
        Image::Fit stored = fit_;
        stored.cover = turned(fit_.cover, orientation.swapsSides());
        return keptSize(width, height, stored);
    }
    bool reduces() const { return !fit_.cover.isEmpty() || fit_.mostPixels > 0; }
    bool keepsWhole() const { return whole_; }
    int fileUprightWidth() const { return fileUprightWidth_; }

    // The kept picture, then the stretched copy when one was made; upright.
    std::vector<Bitmap> finish() {
        std::vector<Bitmap> bitmaps;
        if (whole_) bitmaps.push_back({width_, height_, std::move(pixels_), orientation_});
        for (auto& resampler : resamplers_)
            bitmaps.push_back({resampler.width(), resampler.height(), resampler.takePixels(), orientation_});
        for (auto& bitmap : bitmaps) turnUpright(bitmap);
        return bitmaps;
    }

private:
    Image::Fit fit_;
    PhotoOrientation orientation_;
    int width_ = 0;
    int height_ = 0;
    int fileUprightWidth_ = 0;
    bool whole_ = true;
    int rowsDone_ = 0;
    std::vector<std::uint32_t> pixels_;  // the whole picture, where it is kept whole
    std::vector<std::uint32_t> row_;     // the row in hand, where it is not
    std::vector<ImageResampler> resamplers_;
};

bool isSupportedSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide &&
           width * height <= Image::kMaxPixels;
}

bool fitsFile(long long width, long long height, std::size_t fileLength, long long maxPixelsPerByte,
              long long maxPixels) {
    return isSupportedSize(width, height) && width * height <= maxPixels &&
           width * height / maxPixelsPerByte <= static_cast<long long>(fileLength);
}

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Applies `channel` to R, G and B of a pixel and keeps its alpha.
template <typename Channel>
std::uint32_t mapColour(std::uint32_t pixel, Channel channel) {
    std::uint32_t result = pixel & 0xFF000000u;
    for (int shift : {0, 8, 16}) result |= std::uint32_t(channel((pixel >> shift) & 0xFFu)) << shift;
    return result;
}

std::uint32_t premultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 255) return pixel;
    if (alpha == 0) return 0;
    return mapColour(pixel, [alpha](std::uint32_t c) { return (c * alpha + 127) / 255; });
}

// Exact inverse of premultiplied() on every premultiplied pixel; colour above alpha is clamped.
std::uint32_t unpremultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 255) return pixel;
    if (alpha == 0) return 0;
    return mapColour(pixel,
                     [alpha](std::uint32_t c) { return std::min(255u, (c * 255 + alpha / 2) / alpha); });
}

// --- PNG (libpng reports errors by calling its error function, which must not return: it longjmps) ---

// One PNG being read: libpng's state and where it is in the bytes. Every libpng call that can fail runs
// in a frame of its own that sets the jump, holds no object with a destructor and returns false on error.
struct PngReading {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int passes = 1;

    explicit PngReading(std::span<const std::uint8_t> data);
    ~PngReading() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;
    int width() const { return int(png_get_image_width(png, info)); }
    int height() const { return int(png_get_image_height(png, info)); }
};

[[noreturn]] void abandonPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto& reading = *static_cast<PngReading*>(png_get_io_ptr(png));
    if (length > reading.bytes.size() - reading.offset) png_error(png, "cut off");
    std::memcpy(out, reading.bytes.data() + reading.offset, length);
    reading.offset += length;
}

PngReading::PngReading(std::span<const std::uint8_t> data) : bytes(data) {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, abandonPng, ignorePngWarning);
    if (png) info = png_create_info_struct(png);
    if (info) png_set_read_fn(png, this, readPngBytes);
}

// The transforms that give 8-bit straight colour with alpha in the native word's order: palettes and
// low bit depths expanded, 16 bits rounded, grey spread, gamma brought to sRGB where the file names its
// own (untagged files, 16-bit ones too, are sRGB in practice, as browsers read them).
void setNativeTransforms(png_structp png, png_infop info) {
    const bool hasAlpha =
        (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    if (kLittleEndian) {
        png_set_bgr(png);
        if (!hasAlpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    } else if (hasAlpha) {
        png_set_swap_alpha(png);
    } else {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_BEFORE);
    }
}

bool readPngHeader(PngReading& reading) {
    if (!reading.info) return false;
    if (setjmp(png_jmpbuf(reading.png))) return false;
    png_read_info(reading.png, reading.info);
    setNativeTransforms(reading.png, reading.info);
    reading.passes = png_set_interlace_handling(reading.png);
    png_read_update_info(reading.png, reading.info);
    return png_get_rowbytes(reading.png, reading.info) == png_size_t(reading.width()) * 4;
}

bool readPngRow(PngReading& reading, std::uint32_t* row) {
    if (setjmp(png_jmpbuf(reading.png))) return false;
    png_read_row(reading.png, reinterpret_cast<png_bytep>(row), nullptr);
    return true;
}

void premultiplyRow(std::uint32_t* row, int width) {
    std::transform(row, row + width, row, premultiplied);
}

// An interlaced PNG sends its rows in passes over the whole picture, so it is read whole first; where the
// picture is reduced that whole is a buffer of its own, held only while the rows are handed over.
bool readInterlacedPng(PngReading& reading, PictureRows& rows) {
    const int width = reading.width(), height = reading.height();
    if (!rows.keepsWhole() && (long long)width * height > Image::kMaxPixelsHeldToReduce) return false;
    std::vector<std::uint32_t> own;
    if (!rows.keepsWhole()) own.resize(std::size_t(width) * std::size_t(height));
    std::uint32_t* whole = rows.keepsWhole() ? rows.nextRow() : own.data();
    for (int pass = 0; pass < reading.passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            if (backgroundWorkStopping() || !readPngRow(reading, whole + std::size_t(y) * std::size_t(width)))
                return false;
        }
    }
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = rows.nextRow();
        if (!rows.keepsWhole()) std::copy_n(whole + std::size_t(y) * std::size_t(width), width, row);
        premultiplyRow(row, width);
        rows.rowDone();
    }
    return true;
}

bool readPng(std::span<const std::uint8_t> bytes, long long maxPixels, PictureRows& rows) {
    PngReading reading(bytes);
    if (!readPngHeader(reading)) return false;
    const int width = reading.width(), height = reading.height();
    if (!fitsFile(width, height, bytes.size(), kMaxPngPixelsPerByte, maxPixels)) return false;
    rows.begin(width, height, PhotoOrientation(), width, height);
    if (reading.passes > 1) return readInterlacedPng(reading, rows);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = rows.nextRow();
        if (backgroundWorkStopping() || !readPngRow(reading, row)) return false;
        premultiplyRow(row, width);
        rows.rowDone();
    }
    return true;
}

// The working buffers are left uninitialised, as libpng overwrites them, and the PNG comes back in
// bytes of its own size: a kept PNG must not hold on to room for the raw pixels. An opaque picture
// is its own straight colour, so it is encoded in place instead of through a copy of its pixels.
std::optional<Bytes> writePng(int width, int height, const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint32_t> straight;
    const bool opaque = std::ranges::all_of(pixels, [](std::uint32_t pixel) { return pixel >= 0xFF000000u; });
    if (!opaque) {
        straight.reserve(pixels.size());
        std::transform(pixels.begin(), pixels.end(), std::back_inserter(straight), unpremultiplied);
    }
    const std::uint32_t* source = opaque ? pixels.data() : straight.data();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = kPngNativeFormat;
    // Sized for the raw pixels, which nearly every picture compresses below; otherwise libpng tells
    // the size it needs and we write again.
    png_alloc_size_t room = pixels.size() * 4 + 1024;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(room);
        png_alloc_size_t size = room;
        if (png_image_write_to_memory(&image, buffer.get(), &size, 0, source, 0, nullptr))
            return Bytes(buffer.get(), buffer.get() + size);
        if (size <= room) return std::nullopt;
        room = size;
    }
    return std::nullopt;
}

// --- JPEG (libjpeg reports errors by calling error_exit, which must not return: we longjmp) ---

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool takesMissingEnd = false;  // whole pixel data without the end marker is a picture
    bool passedEnd = false;        // the decoder has read past the last byte
};

[[noreturn]] void abandonJpeg(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Recoverable damage is tolerated as the phone tolerates it, but data that ends early is a cut-off
// download, not a picture. Past the last byte the decoder reads an end marker of its own; where the end
// may be missing, it only matters when the pixel data still wanted bits there (it then hits that marker).
void onJpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    auto& errors = *reinterpret_cast<JpegErrors*>(info->err);
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF && !errors.takesMissingEnd) abandonJpeg(info);
    if (code == JWRN_HIT_MARKER && errors.passedEnd) abandonJpeg(info);
    if (code == JWRN_JPEG_EOF) errors.passedEnd = true;
}

void limitJpegScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) abandonJpeg(info);
}

void routeJpegErrors(JpegErrors& errors) {
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = abandonJpeg;
    errors.manager.emit_message = onJpegMessage;
}

// libjpeg writes C, M, Y, K bytes into each pixel; Adobe's files store them inverted (255 = no ink).
void convertCmykToNative(std::uint32_t* row, int width, bool adobeInverted) {
    for (std::uint32_t& pixel : std::span(row, std::size_t(width))) {
        std::array<std::uint8_t, 4> ink;
        std::memcpy(ink.data(), &pixel, 4);
        if (!adobeInverted)
            for (auto& value : ink) value = std::uint8_t(255 - value);
        const std::uint32_t black = ink[3];
        auto channel = [black](std::uint32_t cyanMagentaYellow) {
            return (cyanMagentaYellow * black + 127) / 255;
        };
        pixel = 0xFF000000u | channel(ink[0]) << 16 | channel(ink[1]) << 8 | channel(ink[2]);
    }
}

// The eighths (1 to 8) a JPEG of width x height scales by so that it still covers the minimum size,
// scaling down no further than to `mostEighths` eighths (8 where it does not scale at all).
unsigned coveringEighths(unsigned width, unsigned height, Image::PixelSize minimum, unsigned mostEighths) {
    if (minimum.isEmpty()) return 8;
    for (unsigned eighths = 1; eighths <= mostEighths; ++eighths) {
        const long long scaledWidth = (static_cast<long long>(width) * eighths + 7) / 8;
        const long long scaledHeight = (static_cast<long long>(height) * eighths + 7) / 8;
        if (scaledWidth >= minimum.width && scaledHeight >= minimum.height) return eighths;
    }
    return 8;
}

// APP1 markers carry XMP too, and a file may hold more than one Exif block: the first that records a turn
// counts.
PhotoOrientation exifOrientation(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != kExifMarker) continue;
        const PhotoOrientation orientation = PhotoOrientation::fromExif({marker->data, marker->data_length});
        if (!orientation.isUpright()) return orientation;
    }
    return PhotoOrientation();
}

// How a JPEG is scaled by its DCT while decoding: to the fewest eighths that still cover `minimum`
// (upright; the kept size where the picture is reduced), at most down to `mostEighths`.
struct JpegScaling {
    Image::PixelSize minimum;
    unsigned mostEighths = 7;
};

// Every libjpeg call of a decode happens in this frame, which holds no object with a destructor, so
// the longjmp of an error skips nothing that needs cleaning up. The minimum size is the shown one: a photo
// stored on its side is scaled to cover it turned. A progressive file is held whole by libjpeg, however
// far it is scaled, so one that large is refused where the picture is reduced.
bool readJpeg(std::span<const std::uint8_t> bytes, long long maxPixels, JpegScaling scaling,
              Image::JpegSource source, PictureRows& rows) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    routeJpegErrors(errors);
    errors.takesMissingEnd = source == Image::JpegSource::PhotoFile;
    info.err = &errors.manager;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    progress.progress_monitor = limitJpegScans;
    info.progress = &progress;
    info.mem->max_memory_to_use = kMaxJpegWorkingMemory;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_save_markers(&info, kExifMarker, kMaxMarkerLength);
    jpeg_read_header(&info, TRUE);
    const long long filePixels = (long long)info.image_width * info.image_height;
    if (!fitsFile(info.image_width, info.image_height, bytes.size(), kMaxJpegPixelsPerByte, maxPixels) ||
        (rows.reduces() && jpeg_has_multiple_scans(&info) && filePixels > Image::kMaxPixelsHeldToReduce)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : kJpegNativeSpace;
    const PhotoOrientation orientation =
        source == Image::JpegSource::ExifThumbnail ? PhotoOrientation() : exifOrientation(info);
    const Image::PixelSize minimum =
        rows.reduces() ? rows.keptFor(int(info.image_width), int(info.image_height), orientation)
                       : turned(scaling.minimum, orientation.swapsSides());
    info.scale_num = coveringEighths(info.image_width, info.image_height, minimum, scaling.mostEighths);
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    rows.begin(int(info.output_width), int(info.output_height), orientation, int(info.image_width),
               int(info.image_height));
    while (info.output_scanline < info.output_height) {
        if (backgroundWorkStopping()) {
            jpeg_destroy_decompress(&info);
            return false;
        }
        auto row = reinterpret_cast<JSAMPROW>(rows.nextRow());
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk) convertCmykToNative(rows.nextRow(), int(info.output_width), info.saw_Adobe_marker);
        rows.rowDone();
    }
    // Every row is in: what follows the pixel data is not looked for (jpeg_finish_decompress would).
    jpeg_destroy_decompress(&info);
    return true;
}

struct JpegOutput {
    unsigned char* data = nullptr;  // malloc'd by libjpeg
    unsigned long size = 0;
};

// JPEG has no alpha: translucent pixels are composited over white, as a photo of them would look.
void compositeRowOverWhite(const std::uint32_t* pixels, int width, std::uint8_t* rgb) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = pixels[x];
        const std::uint32_t uncovered = 255 - (pixel >> 24);
        for (int shift : {16, 8, 0}) *rgb++ = std::uint8_t(((pixel >> shift) & 0xFFu) + uncovered);
    }
}

// As readJpeg: all libjpeg calls stay in this destructor-free frame.
bool writeJpeg(const Image& image, int quality, std::uint8_t* rowBuffer, JpegOutput& out) {
    jpeg_compress_struct info{};
    JpegErrors errors{};
    routeJpegErrors(errors);
    info.err = &errors.manager;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out.data, &out.size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        compositeRowOverWhite(&image.pixels()[std::size_t(info.next_scanline) * image.width()], image.width(),
                              rowBuffer);
        jpeg_write_scanlines(&info, &rowBuffer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Finished first: should cairo still hold the surface somewhere, it refuses to read the pixels from then on
// instead of reading memory that is gone.
void dropSurface(cairo_surface_t*& surface) {
    if (!surface) return;
    cairo_surface_finish(surface);
    cairo_surface_destroy(std::exchange(surface, nullptr));
}

}  // namespace

Image::Image(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)), contentVersion_(nextContentVersion()) {}

std::shared_ptr<Image> Image::decode(std::span<const std::uint8_t> bytes, long long maxPixels,
                                     JpegSource source) {
    return decodeCovering(bytes, kMaxSide, kMaxSide, maxPixels, source);
}

std::optional<Image::Decoded> Image::read(std::span<const std::uint8_t> bytes, const Fit& fit,
                                          unsigned mostJpegEighths, Image::PixelSize jpegMinimum,
                                          long long maxPixels, JpegSource source) {
    PictureRows rows(fit);
    const bool isPng = startsWith(bytes, kPngSignature);
    const bool read = isPng ? readPng(bytes, maxPixels, rows)
                            : startsWith(bytes, kJpegSignature) &&
                                  readJpeg(bytes, maxPixels, {jpegMinimum, mostJpegEighths}, source, rows);
    if (!read) return std::nullopt;
    Decoded decoded;
    decoded.wholeFromPng = isPng && rows.keepsWhole();
    decoded.fileUprightWidth = rows.fileUprightWidth();
    for (Bitmap& bitmap : rows.finish())
        decoded.pictures.push_back(
            std::shared_ptr<Image>(new Image(bitmap.width, bitmap.height, std::move(bitmap.pixels))));
    return decoded;
}

std::shared_ptr<Image> Image::decodeCovering(std::span<const std::uint8_t> bytes, int minWidth, int minHeight,
                                             long long maxPixels, JpegSource source) {
    auto decoded = read(bytes, {}, 7, {minWidth, minHeight}, maxPixels, source);
    if (!decoded) return nullptr;
    auto image = std::move(decoded->pictures.front());
    if (decoded->wholeFromPng) image->png_ = std::make_shared<const Bytes>(bytes.begin(), bytes.end());
    return image;
}

// A JPEG is scaled by its DCT only where that at least halves its sides: a picture within twice its
// shown size costs at most four times the kept pixels whole, and is filtered from all of them.
Image::Reduced Image::decodeReduced(std::span<const std::uint8_t> bytes, const Fit& fit, long long maxPixels,
                                    JpegSource source) {
    auto decoded = read(bytes, fit, 4, {}, maxPixels, source);
    if (!decoded) return {};
    auto& pictures = decoded->pictures;
    Reduced reduced{std::move(pictures.front()), pictures.size() > 1 ? std::move(pictures[1]) : nullptr};
    if (decoded->wholeFromPng)
        reduced.picture->png_ = std::make_shared<const Bytes>(bytes.begin(), bytes.end());
    // It keeps the file's size in points: fewer pixels, the same picture.
    if (reduced.picture->width() != decoded->fileUprightWidth)
        reduced.picture->setScale(double(reduced.picture->width()) / decoded->fileUprightWidth);
    return reduced;
}

// Rows fed from a picture in memory to resamplers; null when the queue running it is ending.
std::vector<std::uint32_t> Image::filtered(int width, int height) const {
    ImageResampler resampler(width_, height_, width, height);
    for (int y = 0; y < height_ && !backgroundWorkStopping(); ++y)
        resampler.addRow(&pixels_[std::size_t(y) * std::size_t(width_)]);
    return resampler.isComplete() ? resampler.takePixels() : std::vector<std::uint32_t>();
}

// The file's size comes back from the scale only to a pixel or so (each side was rounded up when the
// picture was reduced), so a pixel more is not more.
bool Image::Fit::wantsMoreThan(const Image& picture) const {
    if (picture.scale_ >= 1) return false;
    const auto whole = [&](int side) { return int(std::lround(side / picture.scale_)); };
    const PixelSize kept = keptSize(whole(picture.width_), whole(picture.height_), *this);
    return kept.width > picture.width_ + 1 || kept.height > picture.height_ + 1;
}

Image::Reduced Image::reduce(std::shared_ptr<Image> picture, const Fit& fit) {
    if (!picture) return {};
    const int width = picture->width_, height = picture->height_;
    const PixelSize kept = keptSize(width, height, fit);
    const PixelSize stretched = fit.stretchedTo;
    Reduced reduced{std::move(picture), nullptr};
    if (!stretched.isEmpty() && (width > stretched.width || height > stretched.height)) {
        reduced.stretchedCopy = fromPixels(stretched.width, stretched.height,
                                           reduced.picture->filtered(stretched.width, stretched.height));
        if (!reduced.stretchedCopy) return {};
    }
    if (kept.width == width && kept.height == height) return reduced;
    auto smaller = fromPixels(kept.width, kept.height, reduced.picture->filtered(kept.width, kept.height));
    if (!smaller) return {};
    smaller->setScale(reduced.picture->scale_ * kept.width / width);
    reduced.picture = std::move(smaller);
    return reduced;
}

std::shared_ptr<Image> Image::fromArchived(const ArchivedImage& archived, long long maxPixels) {
    return decode(archived.pngData, maxPixels);
}

std::shared_ptr<Image> Image::blank(int width, int height) {
    if (!isSupportedSize(width, height)) return nullptr;
    return fromPixels(width, height, std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height)));
}

std::shared_ptr<Image> Image::fromPixels(int width, int height, std::vector<std::uint32_t> pixels) {
    if (!isSupportedSize(width, height) || pixels.size() != std::size_t(width) * std::size_t(height)) {
        return nullptr;
    }
    return std::shared_ptr<Image>(new Image(width, height, std::move(pixels)));
}

Image::~Image() {
    dropSurface(surface_);
}

std::uint64_t Image::nextContentVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void Image::setScale(double scale) {
    scale_ = scale;
    contentVersion_ = nextContentVersion();
}

void Image::dropEncodings() {
    {
        std::lock_guard lock(pngMutex_);
        png_.reset();
    }
    std::lock_guard lock(surfaceMutex_);
    dropSurface(surface_);
}

cairo_surface_t* Image::cairoSurface() const {
    std::lock_guard lock(surfaceMutex_);
    if (surface_) return surface_;
    // Our pixels are cairo's ARGB32 rows already; cairo only reads them.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width_);
    if (stride != width_ * 4) return nullptr;
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels_.data()));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width_, height_, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    surface_ = surface;
    return surface_;
}

std::shared_ptr<const Bytes> Image::keptPng() const {
    std::lock_guard lock(pngMutex_);
    if (!png_) {
        if (auto png = writePng(width_, height_, pixels_))
            png_ = std::make_shared<const Bytes>(std::move(*png));
    }
    return png_;
}

std::optional<Bytes> Image::pngData() const {
    const auto png = keptPng();
    return png ? std::optional<Bytes>(*png) : std::nullopt;
}

std::optional<Bytes> Image::jpegData(double quality) const {
    // The phone's quality runs 0..1 and libjpeg's 1..100: quality x 100, rounded, at least 1, so 0 gives
    // libjpeg's lowest. fmax/fmin also turn a NaN quality into the lowest.
    const int libjpegQuality = std::max(1, int(std::lround(std::fmin(std::fmax(quality, 0.0), 1.0) * 100)));
    std::vector<std::uint8_t> rowBuffer(std::size_t(width_) * 3);
    JpegOutput output;
    const bool written = writeJpeg(*this, libjpegQuality, rowBuffer.data(), output);
    std::optional<Bytes> jpeg;
    if (written) jpeg = Bytes(output.data, output.data + output.size);
    std::free(output.data);
    return jpeg;
}

ArchivedImage Image::archived() const {
    return {SharedBytes(keptPng())};
}

std::shared_ptr<Image> Image::resized(int width, int height) const {
    if (!isSupportedSize(width, height)) return nullptr;
    return fromPixels(width, height, filtered(width, height));
}

}  // namespace platform
