/*
 * Checks caller-owned memory once and then moves pixels between its alpha-first bytes and the
 * native words of an Image. Both wrap overloads end in the same size checks, and the offsets
 * computed later rely on them. Filling and copying in either direction go through pixel and
 * setPixel, so bounds and byte order are handled in one place.
 */
#include "platform/ui/draw/PixelBuffer.h"

#include "platform/ui/draw/Image.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Images keep a pixel as one native 32-bit word 0xAARRGGBB.
Rgba8 fromWord(std::uint32_t word) {
    // The casts keep the low eight bits: 0x80402010 gives red 0x40, green 0x20, blue 0x10, alpha
    // 0x80.
    return {std::uint8_t(word >> 16), std::uint8_t(word >> 8), std::uint8_t(word), std::uint8_t(word >> 24)};
}

std::uint32_t toWord(Rgba8 rgba) {
    return std::uint32_t(rgba.alpha) << 24 | std::uint32_t(rgba.red) << 16 | std::uint32_t(rgba.green) << 8 |
           rgba.blue;
}

}  // namespace

std::optional<PixelBuffer> PixelBuffer::wrap(std::span<std::uint8_t> memory, int width, int height,
                                             int stride) {
    if (width <= 0 || height <= 0) return std::nullopt;
    if (stride < 0 || std::int64_t(stride) < std::int64_t(width) * kBytesPerPixel) return std::nullopt;
    // Padding counts for the last row too: width 3, stride 16 and height 2 need 32 bytes, though
    // the last pixel ends at 28.
    if (std::uint64_t(memory.size()) < std::uint64_t(stride) * std::uint64_t(height)) return std::nullopt;
    return PixelBuffer(memory, width, height, stride);
}

std::optional<PixelBuffer> PixelBuffer::wrap(std::span<std::uint8_t> memory, int width, int height) {
    const std::int64_t stride = std::int64_t(width) * kBytesPerPixel;
    // Widths above 536870911 would not survive the narrowing to int; zero or negative ones pass
    // here and are refused by the other overload.
    if (stride > INT32_MAX) return std::nullopt;
    return wrap(memory, width, height, int(stride));
}

Rgba8 PixelBuffer::pixel(int x, int y) const {
    if (!contains(x, y)) return {};
    const std::uint8_t* p = &memory_[offset(x, y)];
    return {p[1], p[2], p[3], p[0]};
}

void PixelBuffer::setPixel(int x, int y, Rgba8 rgba) {
    if (!contains(x, y)) return;
    std::uint8_t* p = &memory_[offset(x, y)];
    p[0] = rgba.alpha;
    p[1] = rgba.red;
    p[2] = rgba.green;
    p[3] = rgba.blue;
}

void PixelBuffer::fill(Rgba8 rgba) {
    for (int y = 0; y < height_; ++y) {
        // Going pixel by pixel leaves the padding between rows untouched.
        for (int x = 0; x < width_; ++x) setPixel(x, y, rgba);
    }
}

void PixelBuffer::drawImage(const Image& image) {
    const int rows = std::min(height_, image.height());
    const int columns = std::min(width_, image.width());
    for (int y = 0; y < rows; ++y) {
        // Replaces without blending, alpha included; pixels beyond a smaller image keep their old
        // values.
        for (int x = 0; x < columns; ++x) setPixel(x, y, fromWord(image.pixel(x, y)));
    }
}

std::shared_ptr<Image> PixelBuffer::makeImage() const {
    const bool tooLarge = width_ > Image::kMaxSide || height_ > Image::kMaxSide ||
                          std::int64_t(width_) * height_ > Image::kMaxPixels;
    if (tooLarge) return nullptr;  // refused before copying what could be gigabytes
    std::vector<std::uint32_t> words;
    words.reserve(std::size_t(width_) * std::size_t(height_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) words.push_back(toWord(pixel(x, y)));
    }
    return Image::fromPixels(width_, height_, std::move(words));
}

}  // namespace platform
