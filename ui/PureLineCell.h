#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

// The last row of a paged list after its last page: only the separator, 1 point high.
class PureLineCell : public platform::TableViewCell {
public:
    static constexpr double kHeight = 1;

    // A new cell from its interface file, drawing outside its bounds (its separator line).
    static std::shared_ptr<PureLineCell> initCell();
};
