#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace platform {

class Image;

// One pixel's bytes: colour premultiplied by alpha, as stored.
struct Rgba8 {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
    bool operator==(const Rgba8&) const = default;
};

// A premultiplied 32-bit bitmap over memory the caller owns and keeps alive: each pixel is four bytes in
// the order alpha, red, green, blue, whatever the machine's byte order, rows from the top with `stride`
// bytes from one row to the next. The diagram colouring works on the bytes directly.
class PixelBuffer {
public:
    static constexpr int kBytesPerPixel = 4;

    // Nothing when the size is not positive, a row does not fit the stride, or the memory is shorter than
    // stride x height.
    static std::optional<PixelBuffer> wrap(std::span<std::uint8_t> memory, int width, int height, int stride);
    static std::optional<PixelBuffer> wrap(std::span<std::uint8_t> memory, int width,
                                           int height);  // packed rows

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return stride_; }  // bytes
    std::span<std::uint8_t> bytes() const { return memory_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgba8 pixel(int x, int y) const;          // transparent black outside the bitmap
    void setPixel(int x, int y, Rgba8 rgba);  // nothing outside the bitmap
    void fill(Rgba8 rgba);

    // The image's pixels copied in at the top-left corner one for one (its scale is not applied); what
    // falls outside the bitmap is cut off.
    void drawImage(const Image& image);
    // A new image holding a copy of the pixels, at scale 1; null when the size is beyond what images allow.
    std::shared_ptr<Image> makeImage() const;

private:
    PixelBuffer(std::span<std::uint8_t> memory, int width, int height, int stride)
        : memory_(memory), width_(width), height_(height), stride_(stride) {}
    std::size_t offset(int x, int y) const {
        return std::size_t(y) * std::size_t(stride_) + std::size_t(x) * kBytesPerPixel;
    }

    std::span<std::uint8_t> memory_;
    int width_;
    int height_;
    int stride_;
};

}  // namespace platform
