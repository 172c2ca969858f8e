/*
 * Builds the cell in code and registers it as an interface file's content. inits hands the builder
 * to loadWidgetNib under the cell's name and gets the typed cell back.
 */
#include "ui/LoadMoreCell.h"

#include "platform/ui/controls/Label.h"
#include "ui/WidgetNib.h"

namespace {

void buildLoadMoreCell(platform::NibObjects& objects) {
    auto cell = std::make_shared<LoadMoreCell>();
    // Sized before the label is made, because the label copies the content view's bounds.
    cell->setFrame(platform::Rect::make(0, 0, 320, LoadMoreCell::kHeight));
    auto label = std::make_shared<platform::Label>(cell->contentView().bounds());
    label->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    label->setText("加载更多");
    label->setFont(platform::Font::systemFont(15));
    label->setTextColor(platform::Color::white(0.35, 1));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setBackgroundColor(platform::Color::clear());
    cell->contentView().addSubview(label);
    // The label is reachable in two ways: through the cell's own accessor and as a named outlet.
    cell->setLoadMoreLabel(label);
    objects.setOutlet("loadMoreLabel", label);
    objects.addTopLevelObject(cell);
}

}  // namespace

std::shared_ptr<LoadMoreCell> LoadMoreCell::inits() {
    return loadWidgetNib<LoadMoreCell>("LoadMoreCell", buildLoadMoreCell);
}
