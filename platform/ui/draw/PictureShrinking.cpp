#include "platform/ui/draw/PictureShrinking.h"

#include "platform/ui/draw/Image.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {
namespace {

// Above this share of its size along both sides cairo filters bilinearly, which is fast already.
constexpr double kBilinearShare = 0.75;
// Below this share cairo stops widening its filter, so its cost stays bounded while an average over every
// pixel grows with the picture.
constexpr double kSmallestShare = 1.0 / 16;
constexpr int kChannels = 4;  // B, G, R, A at bit offsets 0, 8, 16, 24

// The picture's pixels one raster pixel along a side draws from, and their weights, already multiplied
// by how much of the raster pixel the picture covers. Every raster pixel has `span` weights, zero
// where it draws from fewer pixels.
struct Taps {
    int span = 0;
    std::vector<int> first;
    std::vector<float> weights;
};

double overlap(double from, double to, double otherFrom, double otherTo) {
    return std::max(0.0, std::min(to, otherTo) - std::max(from, otherFrom));
}

// Each raster pixel's centre maps to a point of the picture; it averages the picture's pixels over a
// stretch of one raster pixel's width around it, or of one picture pixel where the picture is enlarged,
// which then interpolates between the nearest two.
Taps tapsAlong(int pictureLength, int rasterLength, double start, double length) {
    const double share = length / pictureLength;
    const double stretch = std::max(1.0, 1 / share);
    Taps taps;
    taps.span = int(std::ceil(stretch)) + 1;
    taps.first.assign(std::size_t(rasterLength), 0);
    taps.weights.assign(std::size_t(rasterLength) * std::size_t(taps.span), 0);
    constexpr double kBeyond = std::numeric_limits<double>::infinity();
    for (int i = 0; i < rasterLength; ++i) {
        const double coverage = overlap(i, i + 1, start, start + length);
        if (coverage <= 0) continue;
        const double centre = (i + 0.5 - start) / share;
        const double from = centre - stretch / 2, to = centre + stretch / 2;
        const int first = std::clamp(int(std::floor(from)), 0, pictureLength - 1);
        const int last = std::clamp(int(std::ceil(to)) - 1, first, pictureLength - 1);
        taps.first[std::size_t(i)] = first;
        float* weights = &taps.weights[std::size_t(i) * std::size_t(taps.span)];
        for (int k = first; k <= last && k - first < taps.span; ++k) {
            const double pixelFrom = k == 0 ? -kBeyond : k,
                         pixelTo = k == pictureLength - 1 ? kBeyond : k + 1;
            weights[k - first] = float(overlap(pixelFrom, pixelTo, from, to) / stretch * coverage);
        }
    }
    return taps;
}

// The picture's columns filtered for one raster row: every channel of every picture pixel across.
void filterColumns(const Image& picture, const Taps& down, int row, std::vector<float>& across) {
    std::ranges::fill(across, 0.0f);
    const float* weights = &down.weights[std::size_t(row) * std::size_t(down.span)];
    for (int k = 0; k < down.span; ++k) {
        const float weight = weights[k];
        if (weight == 0) continue;
        const std::uint32_t* pixels =
            &picture.pixels()[std::size_t(down.first[std::size_t(row)] + k) * std::size_t(picture.width())];
        for (std::size_t x = 0; x < std::size_t(picture.width()); ++x)
            for (std::size_t c = 0; c < kChannels; ++c)
                across[x * kChannels + c] += weight * float((pixels[x] >> (8 * c)) & 0xFFu);
    }
}

// Rounds a filtered pixel back to a valid premultiplied one: no colour above its alpha.
std::uint32_t pixelOf(const std::array<float, kChannels>& channels) {
    const auto byte = [](float value) { return std::min(std::uint32_t(value + 0.5f), 255u); };
    const std::uint32_t alpha = byte(channels[3]);
    std::uint32_t pixel = alpha << 24;
    for (std::size_t c = 0; c < 3; ++c) pixel |= std::min(byte(channels[c]), alpha) << (8 * c);
    return pixel;
}

void filterRow(const std::vector<float>& across, const Taps& along, std::uint32_t* row, int width) {
    for (int i = 0; i < width; ++i) {
        std::array<float, kChannels> sum{};
        const float* weights = &along.weights[std::size_t(i) * std::size_t(along.span)];
        const float* pixels = &across[std::size_t(along.first[std::size_t(i)]) * kChannels];
        for (int k = 0; k < along.span; ++k)
            for (std::size_t c = 0; c < kChannels; ++c)
                sum[c] += weights[k] * pixels[std::size_t(k) * kChannels + c];
        row[i] = pixelOf(sum);
    }
}

}  // namespace

bool isShrunkForAveraging(const Image& picture, const Size& placed) {
    if (picture.width() <= 0 || picture.height() <= 0) return false;
    const double across = placed.width / picture.width(), down = placed.height / picture.height();
    return std::min(across, down) < kBilinearShare && std::min(across, down) >= kSmallestShare;
}

cairo_surface_t* shrinkIntoRaster(const Image& picture, int width, int height, const Rect& placed) {
    cairo_surface_t* raster = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(raster) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(raster);
        return nullptr;
    }
    const Taps along = tapsAlong(picture.width(), width, placed.minX(), placed.width());
    const Taps down = tapsAlong(picture.height(), height, placed.minY(), placed.height());
    // Room beyond the last pixel for the zero weights of the last raster pixels' spans.
    std::vector<float> across(std::size_t(picture.width() + along.span) * kChannels);
    cairo_surface_flush(raster);
    unsigned char* data = cairo_image_surface_get_data(raster);
    const int stride = cairo_image_surface_get_stride(raster);
    for (int y = 0; y < height; ++y) {
        filterColumns(picture, down, y, across);
        filterRow(across, along,
                  reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride)), width);
    }
    cairo_surface_mark_dirty(raster);
    return raster;
}

}  // namespace platform
