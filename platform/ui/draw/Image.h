#pragma once
#include "platform/core/ArchiveValue.h"
#include "platform/core/Bytes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;  // cairo itself stays in the .cpp files

namespace platform {

// A decoded bitmap: premultiplied 32-bit pixels in the renderer's native layout (cairo ARGB32: a
// pixel is 0xAARRGGBB with R, G, B already multiplied by A), row after row without padding. An image
// decoded from PNG keeps those bytes, so archiving it again writes them back instead of encoding anew.
class Image {
public:
    // Larger images are refused, so a small hostile file cannot make us allocate gigabytes.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

    // Where JPEG bytes come from, which decides how their end and their Exif block are taken.
    enum class JpegSource {
        Download,       // data that ends before the end marker was cut off on the way: refused
        PhotoFile,      // a camera may leave out just the end marker: whole pixel data without it is taken
        ExifThumbnail,  // stored as its photo is, so its photo's orientation turns it, not a tag of its own
    };

    // A picture reduced while decoding lies whole in memory only where its format makes it: an interlaced
    // PNG or a progressive JPEG of more pixels (64 MB) is refused when it is to be reduced.
    static constexpr long long kMaxPixelsHeldToReduce = 16LL * 1024 * 1024;

    // PNG or JPEG bytes; null when the bytes are no image of a format we read, or claim more than
    // maxPixels pixels (refused before they are allocated). A photo comes upright, turned or mirrored as
    // its Exif orientation says, with its width and height as shown.
    static std::shared_ptr<Image> decode(std::span<const std::uint8_t> bytes,
                                         long long maxPixels = kMaxPixels,
                                         JpegSource source = JpegSource::Download);
    // As decode, for a picture to be shown at about minWidth x minHeight pixels (upright): a JPEG is decoded
    // by libjpeg's DCT scaling straight to the smallest eighth-step size that still covers that size, which
    // skips most of the work for a large photo in a small tile; a PNG, or a JPEG already that small,
    // comes whole.
    static std::shared_ptr<Image> decodeCovering(std::span<const std::uint8_t> bytes, int minWidth,
                                                 int minHeight, long long maxPixels = kMaxPixels,
                                                 JpegSource source = JpegSource::Download);

    struct PixelSize {
        int width = 0;
        int height = 0;
        bool isEmpty() const { return width <= 0 || height <= 0; }
    };
    // What is kept of a picture shown at a known size (upright pixels): the picture reduced, its sides'
    // ratio kept, to the least size that still covers `cover` and to at most `mostPixels` pixels (never
    // enlarged; an empty cover and no pixel limit keep it whole); and, where `stretchedTo` is not empty
    // and the picture is larger along a side, a copy filtered to exactly that size, for a view that
    // stretches the picture over those pixels.
    struct Fit {
        PixelSize cover;
        PixelSize stretchedTo;
        long long mostPixels = 0;  // 0: no limit
        // Whether this fit keeps more pixels than `picture` holds of the file it was reduced from (never
        // for a picture kept whole).
        bool wantsMoreThan(const Image& picture) const;
    };
    struct Reduced {
        std::shared_ptr<Image> picture;  // null when no picture came
        std::shared_ptr<Image> stretchedCopy;
    };
    // Decodes for a fit without holding the whole picture: a JPEG is scaled by its DCT where that at
    // least halves it, a PNG's rows are filtered down as they come. The reduced picture keeps the file's
    // size in points (its scale is its share of the file's pixels), so whoever lays it out sees the same
    // picture with fewer pixels.
    static Reduced decodeReduced(std::span<const std::uint8_t> bytes, const Fit& fit,
                                 long long maxPixels = kMaxPixels, JpegSource source = JpegSource::Download);
    // The same for a picture in memory: the picture itself where it needs no reduction. Empty when the
    // background queue running it is ending.
    static Reduced reduce(std::shared_ptr<Image> picture, const Fit& fit);

    static std::shared_ptr<Image> fromArchived(const ArchivedImage& archived,
                                               long long maxPixels = kMaxPixels);
    // A new image of the given pixel size, every pixel transparent black; null for a size out of range.
    static std::shared_ptr<Image> blank(int width, int height);
    // Null when the size is out of range or the pixel count does not match it.
    static std::shared_ptr<Image> fromPixels(int width, int height, std::vector<std::uint32_t> pixels);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return width_; }     // in pixels
    int height() const { return height_; }   // in pixels
    double scale() const { return scale_; }  // pixels per point
    void setScale(double scale);

    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::uint32_t pixel(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    // Changes the pixels in place: `edit` is given them, the kept PNG bytes and cairo surface are dropped
    // first, and the content version moves on once it is done.
    template <class Edit>
    void editPixels(Edit&& edit) {
        dropEncodings();
        edit(pixels_);
        contentVersion_ = nextContentVersion();
    }
    // Never the same for two looks of one image (pixels and scale) or for two images, so whoever keeps
    // a drawing of it can tell that it went stale.
    std::uint64_t contentVersion() const { return contentVersion_; }
    // For drawing: a cairo surface reading the pixels in place, made on first use and kept until the pixels
    // change, so a picture drawn every frame does not wrap its pixels anew each time. Borrowed: valid until
    // the image dies or its pixels are edited; null when cairo cannot wrap them.
    cairo_surface_t* cairoSurface() const;

    std::optional<Bytes> pngData() const;
    std::optional<Bytes> jpegData(double quality) const;  // quality 0..1
    ArchivedImage archived() const;                       // PNG bytes (empty when encoding failed)

    // A new image of the pixel size, filtered for quality; null for a size out of range, and when the
    // background queue running it is ending.
    std::shared_ptr<Image> resized(int width, int height) const;

private:
    // What a decode made: the kept picture, then the stretched copy where one was made.
    struct Decoded {
        std::vector<std::shared_ptr<Image>> pictures;
        bool wholeFromPng = false;  // the kept picture holds every pixel of a PNG file
        int fileUprightWidth = 0;
    };
    static std::optional<Decoded> read(std::span<const std::uint8_t> bytes, const Fit& fit,
                                       unsigned mostJpegEighths, PixelSize jpegMinimum, long long maxPixels,
                                       JpegSource source);

    Image(int width, int height, std::vector<std::uint32_t> pixels);
    std::vector<std::uint32_t> filtered(int width, int height) const;  // empty when stopped
    std::shared_ptr<const Bytes> keptPng() const;                      // encoding it first when there is none
    void dropEncodings();
    static std::uint64_t nextContentVersion();

    int width_;
    int height_;
    double scale_ = 1.0;
    std::vector<std::uint32_t> pixels_;
    std::atomic<std::uint64_t> contentVersion_;
    mutable std::mutex pngMutex_;  // archiving may run on a background queue
    // The PNG this image was decoded from or last encoded to; shared with its archived forms.
    mutable std::shared_ptr<const Bytes> png_;
    mutable std::mutex surfaceMutex_;  // a const image is shared, and may be drawn from any thread
    mutable cairo_surface_t* surface_ = nullptr;
};

}  // namespace platform
