#pragma once
#include <cstddef>
#include <cstdint>

struct GumboInternalNode;

namespace platform {

// What laying a page out would cost litehtml, read from the page's parse tree before litehtml sees it,
// and the limits a page keeps to be shown. Each limit bounds one way litehtml's time and memory grow with
// the page; a page at all of them at once lays out and draws in well under a second and 200 MB. A long
// news article is 100 to 300 KB of some thousands of elements.
struct PageCost {
    static constexpr std::size_t kMaxBytes = 1 << 20;
    // Laying out costs time with the square of the depth; no page written for reading nests anywhere near.
    static constexpr int kMaxNesting = 100;
    // Every element costs litehtml some 2 KB and tens of microseconds, more the deeper it lies (its style
    // is looked up through its ancestors), so each counts once more for every 25 elements it lies deep.
    // Every word and space of text costs some 300 bytes and microseconds. litehtml lays a table's cells out
    // more than once to size its columns, so what lies in a table inside a table counts twice, and twice
    // again for every table further in.
    static constexpr double kMaxElements = 8'000;
    static constexpr double kMaxWords = 80'000;
    // litehtml pads every row of a table to its widest row, at about 180 bytes a cell, and each table
    // inside a table doubles the time its layout takes; for every cell it adds it looks through all the
    // rows above. 100,000 cells take some 18 MB, ten times a long article's table of 500 rows by 20 columns.
    static constexpr std::int64_t kMaxTableCells = 100'000;
    static constexpr std::int64_t kMaxTableRows = 2'000;
    static constexpr int kMaxTableNesting = 5;
    // litehtml copies what an @media rule holds at every level it nests, and tests every style selector on
    // every element, searching ancestors or siblings anew for each compound of a selector.
    static constexpr int kMaxStyleNesting = 10;
    static constexpr double kMaxSelectorTests = 10'000'000;
    // litehtml reads a selector by splitting what follows each compound again, so a long one costs about
    // its length squared, and each test of it costs its length; the selectors of pages written for reading
    // are a few dozen characters.
    static constexpr std::size_t kMaxSelectorLength = 512;
    // A float is placed against every float before it in its block, and the line it joins is laid out
    // again for each, so some hundreds of floats in one open block take seconds; every box with a z-index
    // is drawn in a pass of its own over the page, where some thousands take seconds.
    static constexpr double kMaxFloats = 200;
    static constexpr double kMaxStacked = 1'000;

    // Reads the parsed page from its root element down; stops at the first limit passed, so what lies past
    // it is not counted.
    static PageCost of(const GumboInternalNode& root, std::size_t bytes);
    bool isWithinLimits() const;

    std::size_t bytes = 0;
    int nesting = 0;      // as the parser builds it, the root 1
    double elements = 0;  // weighed as above
    // And spaces, as the page's text is split to be laid out, with what ::before and ::after rules make
    // in every element they may style; each counts a fiftieth more for every element it lies deep.
    double words = 0;
    std::int64_t tableCells = 0;
    std::int64_t tableRows = 0;  // of the table with the most
    int tableNesting = 0;
    int styleNesting = 0;
    double selectorTests = 0;
    std::size_t longestSelector = 0;
    double floats = 0;   // elements the page's style may float
    double stacked = 0;  // and give a z-index
};

}  // namespace platform
