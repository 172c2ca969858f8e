#include "platform/ui/draw/ImageResampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {
namespace {

using Taps = ImageResampler::Taps;
using Channels = ImageResampler::Channels;

// Catmull-Rom cubic: sharp edges without visible ringing.
float catmullRom(float x) {
    x = std::fabs(x);
    if (x < 1) return (1.5f * x - 2.5f) * x * x + 1;
    if (x < 2) return ((-0.5f * x + 2.5f) * x - 4) * x + 2;
    return 0;
}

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

std::vector<Channels> filterRow(const std::uint32_t* source, const std::vector<Taps>& across) {
    std::vector<Channels> row(across.size());
    for (std::size_t x = 0; x < across.size(); ++x) {
        const auto& tap = across[x];
        for (std::size_t k = 0; k < tap.weights.size(); ++k) {
            const Channels value = channelsOf(source[tap.first + int(k)]);
            for (std::size_t c = 0; c < 4; ++c) row[x][c] += value[c] * tap.weights[k];
        }
    }
    return row;
}

// Pictures of up to this many pixels are filtered by the cubic alone, as they always were: it costs
// little for them, and their look stays.
constexpr long long kMostPixelsFilteredWhole = 4LL * 1024 * 1024;

// Pixels averaged into one along a side so that the cubic shrinks at most fourfold after them.
int blockFor(int sourceWidth, int sourceHeight, int sourceLength, int targetLength) {
    if ((long long)sourceWidth * sourceHeight <= kMostPixelsFilteredWhole) return 1;
    return std::max(1, sourceLength / targetLength / 2);
}

int blocksOf(int length, int block) {
    return (length + block - 1) / block;
}

}  // namespace

ImageResampler::ImageResampler(int sourceWidth, int sourceHeight, int width, int height)
    : sourceWidth_(sourceWidth),
      sourceHeight_(sourceHeight),
      width_(width),
      height_(height),
      blockWidth_(blockFor(sourceWidth, sourceHeight, sourceWidth, width)),
      blockHeight_(blockFor(sourceWidth, sourceHeight, sourceHeight, height)),
      across_(tapsAlong(blocksOf(sourceWidth, blockWidth_), width)),
      down_(tapsAlong(blocksOf(sourceHeight, blockHeight_), height)),
      pixels_(std::size_t(width) * std::size_t(height)) {
    if (blockWidth_ > 1 || blockHeight_ > 1) {
        blockSums_.resize(std::size_t(blocksOf(sourceWidth, blockWidth_)) * 4);
        blockRow_.resize(std::size_t(blocksOf(sourceWidth, blockWidth_)));
    }
}

// A block's rows are summed as they come; its last (or the picture's last) hands the averages on.
void ImageResampler::addRow(const std::uint32_t* row) {
    if (blockRow_.empty()) return addBlockRow(row);
    const int sourceRow = sourceRowsAdded_++;
    for (std::size_t block = 0; block < blockRow_.size(); ++block) {
        const int first = int(block) * blockWidth_, end = std::min(first + blockWidth_, sourceWidth_);
        std::uint64_t* sums = &blockSums_[block * 4];
        for (int x = first; x < end; ++x)
            for (int c = 0; c < 4; ++c) sums[c] += (row[x] >> (8 * c)) & 0xFFu;
    }
    const int rowsInBlock = sourceRow % blockHeight_ + 1;
    if (rowsInBlock < blockHeight_ && sourceRow + 1 < sourceHeight_) return;
    for (std::size_t block = 0; block < blockRow_.size(); ++block) {
        const int columns = std::min(blockWidth_, sourceWidth_ - int(block) * blockWidth_);
        const std::uint64_t count = std::uint64_t(columns) * std::uint64_t(rowsInBlock);
        std::uint32_t pixel = 0;
        for (int c = 0; c < 4; ++c)
            pixel |= std::uint32_t((blockSums_[block * 4 + c] + count / 2) / count) << (8 * c);
        blockRow_[block] = pixel;
    }
    std::ranges::fill(blockSums_, std::uint64_t{0});
    addBlockRow(blockRow_.data());
}

// Rows are filtered along as they come; those no output row still needs are let go, or never filtered.
void ImageResampler::addBlockRow(const std::uint32_t* row) {
    if (isComplete()) return;
    const int source = rowsAdded_++;
    const int needed = down_[std::size_t(nextRow_)].first;
    dropRowsBefore(needed);
    if (source < needed) return;
    if (window_.empty()) windowFirst_ = source;
    window_.push_back(filterRow(row, across_));
    writeReadyRows();
}

void ImageResampler::dropRowsBefore(int row) {
    for (; windowFirst_ < row && !window_.empty(); ++windowFirst_) window_.pop_front();
}

// Filters down the columns for every output row whose source rows are all in.
void ImageResampler::writeReadyRows() {
    for (; nextRow_ < height_; ++nextRow_) {
        const auto& tap = down_[std::size_t(nextRow_)];
        if (tap.first + int(tap.weights.size()) > rowsAdded_) return;
        dropRowsBefore(tap.first);
        std::uint32_t* out = &pixels_[std::size_t(nextRow_) * std::size_t(width_)];
        for (int x = 0; x < width_; ++x) {
            Channels sum{};
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const Channels& value = window_[std::size_t(tap.first - windowFirst_) + k][std::size_t(x)];
                for (std::size_t c = 0; c < 4; ++c) sum[c] += value[c] * tap.weights[k];
            }
            out[x] = pixelOf(sum);
        }
    }
}

}  // namespace platform
