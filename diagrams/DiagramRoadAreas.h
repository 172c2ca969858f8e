#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The road of a diagram's base picture as runs of road-grey pixels, row by row, joined into
// 4-connected areas: two runs on neighbouring rows that share a column lie in one area, runs that
// only touch at a corner do not. The rows are handed in top to bottom, each once, so a caller can
// scan a row while it is in the cache for another reason; the cost does not depend on the shape of
// the roads.
class DiagramRoadAreas {
public:
    struct Run {
        std::uint32_t start;  // index of the first pixel in the picture
        std::uint32_t length;
        std::uint32_t group;  // while rows are added a run of its area nearer the first; see takeRuns
        bool opaque;          // every pixel fully opaque
    };

    DiagramRoadAreas(int width, int height);

    // The next row of the picture, top to bottom.
    void addRow(std::span<const std::uint32_t> row);

    std::size_t runCount() const { return runs_.size(); }
    // The run holding the pixel, or nothing when the pixel is no road. Only for rows already added.
    std::optional<std::uint32_t> runAt(int x, int y) const;
    // The area of a run, as the number of its first run: equal for runs of one area.
    std::uint32_t areaOf(std::uint32_t run);
    // Every run in picture order, each with its area as `group`; the areas are then gone.
    std::vector<Run> takeRuns();

private:
    void addRuns(std::span<const std::uint32_t> row, std::uint32_t rowStart, bool translucent);
    void joinRows(std::uint32_t upperFirst, std::uint32_t lowerFirst, std::uint32_t lowerEnd);

    int width_;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowFirstRun_;  // per row added, and one past the last
    std::vector<std::uint64_t> roadBits_;     // the row being scanned, one bit a pixel, and a clear word
};
