/*
 * Turns the paths of a batch of deletes and inserts into row numbers before and after the update.
 * Both lists are sorted once and then searched by halving. One helper serves both directions:
 * going back is the same walk with the two lists swapped.
 */
#include "platform/ui/scroll/TableRowUpdate.h"

#include <algorithm>

namespace platform {

namespace {

std::vector<IndexPath> sortedUnique(std::vector<IndexPath> paths) {
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

// Takes `path` out of the numbering of `removed` rows, then into the numbering with `added` rows.
IndexPath renumber(IndexPath path, const std::vector<IndexPath>& removed,
                   const std::vector<IndexPath>& added) {
    // With rows 1 and 3 removed, row 5 has two removed rows before it in its section and becomes
    // 3.
    const auto lowest = IndexPath{path.section, 0};
    path.row -= static_cast<int>(std::lower_bound(removed.begin(), removed.end(), path) -
                                 std::lower_bound(removed.begin(), removed.end(), lowest));
    // The bound moves with the row: with rows 0 and 4 added, 3 becomes 4 at the first and then 5
    // at the second. This needs the added rows in ascending order.
    for (auto it = std::lower_bound(added.begin(), added.end(), lowest);
         it != added.end() && it->section == path.section && it->row <= path.row; ++it) {
        ++path.row;
    }
    return path;
}

}  // namespace

TableRowUpdate::TableRowUpdate(std::vector<IndexPath> deleted, std::vector<IndexPath> inserted)
    : deleted_(sortedUnique(std::move(deleted))), inserted_(sortedUnique(std::move(inserted))) {}

bool TableRowUpdate::isDeleted(IndexPath before) const {
    return std::binary_search(deleted_.begin(), deleted_.end(), before);
}

bool TableRowUpdate::isInserted(IndexPath after) const {
    return std::binary_search(inserted_.begin(), inserted_.end(), after);
}

IndexPath TableRowUpdate::after(IndexPath before) const {
    return renumber(before, deleted_, inserted_);
}

std::optional<IndexPath> TableRowUpdate::before(IndexPath after) const {
    if (isInserted(after)) return std::nullopt;
    return renumber(after, inserted_, deleted_);
}

// Repeats were dropped in the constructor, so a row named twice counts once.
int TableRowUpdate::rowChange(int section) const {
    const auto inSection = [section](const IndexPath& path) { return path.section == section; };
    return static_cast<int>(std::count_if(inserted_.begin(), inserted_.end(), inSection) -
                            std::count_if(deleted_.begin(), deleted_.end(), inSection));
}

}  // namespace platform
