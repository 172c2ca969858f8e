#include "platform/ui/draw/Image.h"

#include "platform/ui/draw/PhotoOrientation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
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

// --- PNG (libpng's simplified API catches its own errors, so no longjmp reaches this code) ---

bool readPng(std::span<const std::uint8_t> bytes, long long maxPixels, Bitmap& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    if (!fitsFile(image.width, image.height, bytes.size(), kMaxPngPixelsPerByte, maxPixels)) {
        png_image_free(&image);
        return false;
    }
    image.format = kPngNativeFormat;
    // Untagged 16-bit files are sRGB in practice (browsers read them so); libpng would assume linear.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels.resize(std::size_t(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return false;
    std::transform(out.pixels.begin(), out.pixels.end(), out.pixels.begin(), premultiplied);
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
void convertCmykToNative(std::vector<std::uint32_t>& pixels, bool adobeInverted) {
    for (auto& pixel : pixels) {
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

// The eighths (1 to 8) a JPEG of width x height scales by so that it still covers the minimum size.
unsigned coveringEighths(unsigned width, unsigned height, int minWidth, int minHeight) {
    for (unsigned eighths = 1; eighths < 8; ++eighths) {
        const long long scaledWidth = (static_cast<long long>(width) * eighths + 7) / 8;
        const long long scaledHeight = (static_cast<long long>(height) * eighths + 7) / 8;
        if (scaledWidth >= minWidth && scaledHeight >= minHeight) return eighths;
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

// Every libjpeg call of a decode happens in this frame, which holds no object with a destructor, so
// the longjmp of an error skips nothing that needs cleaning up. The minimum size is the shown one: a photo
// stored on its side is scaled to cover it turned.
bool readJpeg(std::span<const std::uint8_t> bytes, long long maxPixels, int minWidth, int minHeight,
              Image::JpegSource source, Bitmap& out) {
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
    if (!fitsFile(info.image_width, info.image_height, bytes.size(), kMaxJpegPixelsPerByte, maxPixels)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : kJpegNativeSpace;
    if (source != Image::JpegSource::ExifThumbnail) out.orientation = exifOrientation(info);
    const bool sideways = out.orientation.swapsSides();
    info.scale_num = coveringEighths(info.image_width, info.image_height, sideways ? minHeight : minWidth,
                                     sideways ? minWidth : minHeight);
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    out.pixels.resize(std::size_t(info.output_width) * info.output_height);
    while (info.output_scanline < info.output_height) {
        auto row =
            reinterpret_cast<JSAMPROW>(out.pixels.data() + std::size_t(info.output_scanline) * out.width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (cmyk) convertCmykToNative(out.pixels, info.saw_Adobe_marker);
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

// --- Resampling ---

// Catmull-Rom cubic: sharp edges without visible ringing.
float catmullRom(float x) {
    x = std::fabs(x);
    if (x < 1) return (1.5f * x - 2.5f) * x * x + 1;
    if (x < 2) return ((-0.5f * x + 2.5f) * x - 4) * x + 2;
    return 0;
}

// The source pixels one destination pixel draws from, and how much each weighs.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

// When shrinking, the filter widens by the reduction factor so that every source pixel counts once
// at its share; when enlarging it interpolates between the nearest four.
std::vector<Taps> tapsAlong(int sourceLength, int targetLength) {
    const double ratio = double(sourceLength) / targetLength;
    const double stretch = std::max(ratio, 1.0);
    const double reach = 2.0 * stretch;
    std::vector<Taps> taps(static_cast<std::size_t>(targetLength));
    for (int i = 0; i < targetLength; ++i) {
        const double centre = (i + 0.5) * ratio;
        const int first = std::max(0, int(std::floor(centre - reach + 0.5)));
        const int end = std::min(sourceLength, int(std::floor(centre + reach + 0.5)));
        auto& tap = taps[std::size_t(i)];
        tap.first = first;
        float total = 0;
        for (int s = first; s < end; ++s) {
            tap.weights.push_back(catmullRom(float((s + 0.5 - centre) / stretch)));
            total += tap.weights.back();
        }
        for (auto& weight : tap.weights) weight /= total;
    }
    return taps;
}

using Channels = std::array<float, 4>;  // B, G, R, A at bit offsets 0, 8, 16, 24

Channels channelsOf(std::uint32_t pixel) {
    return {float(pixel & 0xFFu), float((pixel >> 8) & 0xFFu), float((pixel >> 16) & 0xFFu),
            float(pixel >> 24)};
}

// Rounds the filtered values back to a valid premultiplied pixel (the cubic can overshoot).
std::uint32_t pixelOf(const Channels& channels) {
    auto byte = [](float value) { return std::uint32_t(std::clamp(std::lround(value), 0L, 255L)); };
    const std::uint32_t alpha = byte(channels[3]);
    std::uint32_t pixel = alpha << 24;
    for (int c = 0; c < 3; ++c) pixel |= std::min(byte(channels[std::size_t(c)]), alpha) << (8 * c);
    return pixel;
}

std::vector<Channels> filterRow(const Image& source, int y, const std::vector<Taps>& across) {
    std::vector<Channels> row(across.size());
    for (std::size_t x = 0; x < across.size(); ++x) {
        const auto& tap = across[x];
        for (std::size_t k = 0; k < tap.weights.size(); ++k) {
            const Channels value = channelsOf(source.pixel(tap.first + int(k), y));
            for (std::size_t c = 0; c < 4; ++c) row[x][c] += value[c] * tap.weights[k];
        }
    }
    return row;
}

// Filters along rows, then down columns. Only the filtered rows that the current output row draws
// from are kept, so memory stays small however large the picture.
std::vector<std::uint32_t> resample(const Image& source, int width, int height) {
    const auto across = tapsAlong(source.width(), width);
    const auto down = tapsAlong(source.height(), height);
    std::deque<std::vector<Channels>> window;
    int windowFirst = 0;
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto& tap = down[std::size_t(y)];
        const int tapEnd = tap.first + int(tap.weights.size());
        for (; windowFirst < tap.first && !window.empty(); ++windowFirst) window.pop_front();
        windowFirst = std::max(windowFirst, tap.first);
        while (windowFirst + int(window.size()) < tapEnd) {
            window.push_back(filterRow(source, windowFirst + int(window.size()), across));
        }
        for (int x = 0; x < width; ++x) {
            Channels sum{};
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const Channels& value = window[std::size_t(tap.first - windowFirst) + k][std::size_t(x)];
                for (std::size_t c = 0; c < 4; ++c) sum[c] += value[c] * tap.weights[k];
            }
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pixelOf(sum);
        }
    }
    return pixels;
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

std::shared_ptr<Image> Image::decodeCovering(std::span<const std::uint8_t> bytes, int minWidth, int minHeight,
                                             long long maxPixels, JpegSource source) {
    Bitmap bitmap;
    const bool isPng = startsWith(bytes, kPngSignature);
    const bool read = isPng ? readPng(bytes, maxPixels, bitmap)
                            : startsWith(bytes, kJpegSignature) &&
                                  readJpeg(bytes, maxPixels, minWidth, minHeight, source, bitmap);
    if (!read) return nullptr;
    turnUpright(bitmap);
    std::shared_ptr<Image> image(new Image(bitmap.width, bitmap.height, std::move(bitmap.pixels)));
    if (isPng) image->png_ = std::make_shared<const Bytes>(bytes.begin(), bytes.end());
    return image;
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
    return fromPixels(width, height, resample(*this, width, height));
}

}  // namespace platform
