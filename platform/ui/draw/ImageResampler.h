#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform {

// Filters a picture to another pixel size as its rows come in, top to bottom (Catmull-Rom cubic, widened
// by the reduction factor where it shrinks): only the rows the next output row draws from are kept, so
// a decoder can hand its rows over one by one and never hold the whole picture. A large picture (over
// 4 M pixels) shrunk more than fourfold along a side is first averaged in blocks of whole pixels down to
// within four times its size, so the cubic's cost stays that of a few taps a pixel however large the picture
// (a 64 M-pixel one takes its reading time, not minutes).
class ImageResampler {
public:
    ImageResampler(int sourceWidth, int sourceHeight, int width, int height);

    // The next source row: sourceWidth premultiplied pixels.
    void addRow(const std::uint32_t* row);
    bool isComplete() const { return nextRow_ == height_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The filtered pixels, row after row; whole once every source row was added.
    std::vector<std::uint32_t> takePixels() { return std::move(pixels_); }

    // The source pixels one output pixel draws from, and how much each weighs.
    struct Taps {
        int first = 0;
        std::vector<float> weights;
    };
    using Channels = std::array<float, 4>;  // B, G, R, A at bit offsets 0, 8, 16, 24

private:
    void addBlockRow(const std::uint32_t* row);  // a row of the block averages
    void dropRowsBefore(int row);
    void writeReadyRows();

    int sourceWidth_;
    int sourceHeight_;
    int width_;
    int height_;
    int blockWidth_;                        // source pixels averaged into one along a row (1: none)
    int blockHeight_;                       // source rows averaged into one
    std::vector<std::uint64_t> blockSums_;  // per channel, the rows of the block so far
    std::vector<std::uint32_t> blockRow_;
    int sourceRowsAdded_ = 0;
    std::vector<Taps> across_;
    std::vector<Taps> down_;
    std::deque<std::vector<Channels>> window_;  // filtered source rows from windowFirst_ on
    int windowFirst_ = 0;
    int rowsAdded_ = 0;
    int nextRow_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace platform
