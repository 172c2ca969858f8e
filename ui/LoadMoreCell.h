#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class Label;
}

// The last row of a paged list while the server has further pages: "加载更多", 44 points high.
class LoadMoreCell : public platform::TableViewCell {
public:
    static constexpr double kHeight = 44;

    // A new cell from its interface file.
    static std::shared_ptr<LoadMoreCell> inits();

    platform::Label* loadMoreLabel() const { return loadMoreLabel_.get(); }
    void setLoadMoreLabel(std::shared_ptr<platform::Label> label) { loadMoreLabel_ = std::move(label); }

private:
    std::shared_ptr<platform::Label> loadMoreLabel_;
};
