#pragma once
#include "platform/ui/scroll/IndexPath.h"

#include <optional>
#include <vector>

namespace platform {

// How a table renumbers its rows when some are deleted and some inserted in one update, as the phone does:
// deleted rows are named by their places before the update, inserted rows by their places after it, and
// the deletes count first. Rows that stay keep their order.
class TableRowUpdate {
public:
    TableRowUpdate(std::vector<IndexPath> deleted, std::vector<IndexPath> inserted);

    const std::vector<IndexPath>& deleted() const { return deleted_; }    // sorted, without repeats
    const std::vector<IndexPath>& inserted() const { return inserted_; }  // sorted, without repeats
    bool isDeleted(IndexPath before) const;
    bool isInserted(IndexPath after) const;
    // Where a row that stays goes, and where a row that was not inserted came from.
    IndexPath after(IndexPath before) const;
    std::optional<IndexPath> before(IndexPath after) const;
    // Rows a section gains; negative when it loses rows.
    int rowChange(int section) const;

private:
    std::vector<IndexPath> deleted_;
    std::vector<IndexPath> inserted_;
};

}  // namespace platform
