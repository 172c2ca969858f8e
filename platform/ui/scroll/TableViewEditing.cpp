// The table's editing: insert and delete controls, swipe to delete with its confirmation, and rows
// reordered by dragging their reorder control.
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/scroll/TableRowUpdate.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/touch/PanGestureRecognizer.h"
#include "platform/ui/touch/SwipeGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

void TableView::setEditing(bool editing, bool animated) {
    if (editing == editing_) return;
    // Done by the table because a cell drops its delete button by itself only when leaving editing
    // mode, not when entering it.
    hideDeleteConfirmation();
    editing_ = editing;
    for (const auto& [indexPath, cell] : visibleCells_) configureEditing(*cell, indexPath, animated);
}

// Answers are asked anew for the given row, so a cell that served another row keeps nothing of
// that row's editing setup. Without a data source the row gets neither sign nor grip.
void TableView::configureEditing(TableViewCell& cell, IndexPath indexPath, bool animated) {
    const bool editable = dataSource_ && dataSource_->canEditRowAtIndexPath(*this, indexPath);
    cell.setEditingStyle(editable ? editingStyleFor(indexPath) : TableViewCellEditingStyle::None);
    cell.setShowsReorderControl(dataSource_ && dataSource_->canMoveRowAtIndexPath(*this, indexPath));
    cell.setShouldIndentWhileEditing(
        !tableDelegate_ || tableDelegate_->shouldIndentWhileEditingRowAtIndexPath(*this, indexPath));
    cell.onEditingControlTapped = [this](TableViewCell& tapped) { editingControlTapped(tapped); };
    cell.onReorderDragged = [this](TableViewCell& dragged, const PanGestureRecognizer& pan) {
        reorderDragged(dragged, pan);
    };
    // Comes last, so the animated layout it may start already knows the style, grip and indent.
    // When the mode is unchanged the call returns early, and the setters above have refreshed the
    // parts by themselves.
    cell.setEditing(editing_, animated);
}

TableViewCellEditingStyle TableView::editingStyleFor(IndexPath indexPath) {
    return tableDelegate_ ? tableDelegate_->editingStyleForRowAtIndexPath(*this, indexPath)
                          : TableViewCellEditingStyle::Delete;
}

// The delegate's style is asked only for rows the data source lets edit. Rows with the insert
// style cannot be swiped.
bool TableView::canSwipeToDelete(IndexPath indexPath) {
    return !editing_ && dataSource_ && dataSource_->canEditRowAtIndexPath(*this, indexPath) &&
           editingStyleFor(indexPath) == TableViewCellEditingStyle::Delete;
}

// A sideways drag over a row that a swipe could delete is left to the swipe.
bool TableView::shouldBeginDragging() {
    const PanGestureRecognizer& pan = panGestureRecognizer();
    const Point moved = pan.translationInView(this);
    // A first movement of (-12, 5) counts as sideways and (-5, 12) as scrolling; a tie goes to the
    // scroll view. The direction is not looked at, so a drag to the right over such a row does not
    // scroll either.
    if (std::abs(moved.x) > std::abs(moved.y)) {
        const auto indexPath = indexPathForRowAtPoint(pan.locationInView(this));
        if (indexPath && canSwipeToDelete(*indexPath)) return false;
    }
    return ScrollView::shouldBeginDragging();
}

void TableView::swiped() {
    const auto indexPath = indexPathForRowAtPoint(swipe_->locationInView(this));
    if (!indexPath || !canSwipeToDelete(*indexPath)) return;
    TableViewCell* cell = cellForRowAtIndexPath(*indexPath);
    if (!cell) return;
    // Puts away the button of any other row first, so that one at a time shows;
    // hideDeleteConfirmation relies on this when it stops at the first one it finds.
    hideDeleteConfirmation();
    showDeleteConfirmation(*cell, *indexPath);
}

void TableView::showDeleteConfirmation(TableViewCell& cell, IndexPath indexPath) {
    cell.onDeleteConfirmed = [this](TableViewCell& confirmed) { deleteConfirmed(confirmed); };
    cell.showDeleteConfirmation(
        tableDelegate_ ? tableDelegate_->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath)
                       : "删除");
}

// True when a delete button was showing.
bool TableView::hideDeleteConfirmation() {
    for (const auto& [indexPath, cell] : visibleCells_) {
        if (!cell->showingDeleteConfirmation()) continue;
        cell->hideDeleteConfirmation();
        return true;
    }
    return false;
}

// The red sign shows the delete button, or puts it away again; the green one inserts at once.
void TableView::editingControlTapped(TableViewCell& cell) {
    // Looked up at the time of the tap and not captured in the callback, because the row a cell
    // stands for changes when rows move.
    const auto indexPath = indexPathForCell(&cell);
    if (!indexPath) return;
    if (cell.editingStyle() == TableViewCellEditingStyle::Insert) {
        if (dataSource_)
            dataSource_->commitEditingStyle(*this, TableViewCellEditingStyle::Insert, *indexPath);
        return;
    }
    if (hideDeleteConfirmation() && cell.showingDeleteConfirmation()) return;
    showDeleteConfirmation(cell, *indexPath);
}

void TableView::deleteConfirmed(TableViewCell& cell) {
    const auto indexPath = indexPathForCell(&cell);
    // The button goes before the data source hears of the delete, so the row is back to normal
    // even if the data source decides to keep it.
    cell.hideDeleteConfirmation();
    if (indexPath && dataSource_)
        dataSource_->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, *indexPath);
}

void TableView::reorderDragged(TableViewCell& cell, const PanGestureRecognizer& pan) {
    const auto from = indexPathForCell(&cell);
    if (!from) return;
    // The frame is worked out from the row's measured place plus the pan's whole translation, not
    // from the cell's current frame, which has already been moved by earlier steps. A row at y 88
    // dragged by 30 stands at 118.
    const Rect home = rectForRowAtIndexPath(*from);
    Rect moved = home;
    moved.origin.y += pan.translationInView(this).y;
    switch (pan.state()) {
        case GestureState::Began:
            reordering_ = &cell;
            bringSubviewToFront(&cell);
            [[fallthrough]];
        case GestureState::Changed:
            cell.setFrame(moved);
            return;
        case GestureState::Ended:
            reordering_ = nullptr;
            return moveRow(*from, reorderDestination(*from, moved.midY()));
        // A pan that ends in any other way changes no data; the cell slides back to where it came
        // from.
        default:
            reordering_ = nullptr;
            ViewAnimation::animate(kRowAnimationDuration, [&] { cell.setFrame(home); });
            return;
    }
}

// The row whose place the dragged row's middle is over; past the ends, the first or the last place. A row
// can go after the last row of another section, but not of its own.
IndexPath TableView::reorderDestination(IndexPath from, double y) const {
    // Finds the last section that starts at or above y, so a point above the first section still
    // gives section 0. There must be at least one section, which holds as `from` is an existing
    // row.
    int s = 0;
    while (s + 1 < numberOfSections() && sections_[static_cast<size_t>(s) + 1].top <= y) ++s;
    const SectionGeometry& section = sections_[static_cast<size_t>(s)];
    // Counts the row tops at or above y; one less is the row under it. With five rows of 44, y 140
    // has the tops 0, 44, 88 and 132 above it, giving row 3. A y of 230 gives 5, which is cut to 4
    // in the row's own section but stands in another one, where it means after the last row.
    const auto below =
        std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y - section.rowsTop());
    const int last = numberOfRowsInSection(s) - (s == from.section ? 1 : 0);
    return {s, std::clamp(static_cast<int>(below - section.rowTops.begin()) - 1, 0, std::max(0, last))};
}

// The dragged cell is at its new place already; the rows between slide over by one.
void TableView::moveRow(IndexPath from, IndexPath to) {
    // The data source has to move its row before the sections are measured again, and the old
    // geometry is copied before measureSections replaces it, as the animation needs both.
    if (to != from && dataSource_) dataSource_->moveRowAtIndexPath(*this, from, to);
    const TableRowUpdate update({from}, {to});
    const std::vector<SectionGeometry> before = sections_;
    measureSections();
    std::map<IndexPath, std::shared_ptr<TableViewCell>> renumbered;
    // The cells go into a fresh map, since changing paths in place would run into neighbours not
    // yet renumbered. Moving row 1 to 3 turns 2 into 1 and 3 into 2, and leaves 4 alone. The
    // dragged row is handled apart because the update counts it as deleted.
    for (auto& [indexPath, cell] : visibleCells_)
        renumbered.emplace(indexPath == from ? to : update.after(indexPath), std::move(cell));
    visibleCells_ = std::move(renumbered);
    if (selected_) selected_ = *selected_ == from ? to : update.after(*selected_);
    // Runs even when the row was dropped on its own place. No cells are passed as leaving, as a
    // move removes none.
    animateRowChanges(update, before, {});
}

}  // namespace platform
