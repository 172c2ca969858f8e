#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The road of a diagram's base picture as runs of road-grey pixels, row by row, joined into
// 4-connected areas: two runs on neighbouring rows that share a column lie in one area, runs that
// only touch at a corner do not. Found in one pass over the picture, the rows scanned eight pixels
// at a time, so the cost does not depend on the shape of the roads.
class DiagramRoadAreas {
public:
    struct Run {
        std::uint32_t start;  // index of the first pixel in the picture
        std::uint32_t length;
        bool opaque;  // every pixel fully opaque
    };

    DiagramRoadAreas(int width, int height, std::span<const std::uint32_t> base);

    const std::vector<Run>& runs() const { return runs_; }  // in picture order
    // The run holding the pixel, or nothing when the pixel is no road.
    std::optional<std::uint32_t> runAt(int x, int y) const;
    // The area of a run, as the number of its first run: equal for runs of one area.
    std::uint32_t areaOf(std::uint32_t run);

private:
    void scanRow(std::span<const std::uint32_t> row, std::uint32_t rowStart);
    void joinRows(std::uint32_t upperFirst, std::uint32_t lowerFirst, std::uint32_t lowerEnd);

    int width_;
    std::span<const std::uint32_t> base_;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowFirstRun_;  // per row, and one past the last
    std::vector<std::uint32_t> parent_;       // per run: a run of its area nearer the first
    std::vector<std::uint8_t> roadBytes_;     // the row being scanned: 1 for road, padded with 0
};
