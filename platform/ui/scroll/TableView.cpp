/*
 * Shows a long list by keeping cells just for the rows on screen. A reload asks the data source
 * and delegate for counts and heights, stores the tops of sections and rows, and from then on
 * layout, hit testing and scrolling read those stored numbers. Layout compares the visible bounds
 * with them, sends cells that left to a reuse queue and asks for cells for rows that came in. Row
 * updates measure again, renumber the cells already shown and then lay out, with or without
 * animation. Most setters just mark the table for a reload, which the next layout carries out.
 */
#include "platform/ui/scroll/TableView.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableRowUpdate.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/touch/SwipeGestureRecognizer.h"
#include "platform/ui/touch/TapGestureRecognizer.h"

#include <algorithm>

namespace platform {

namespace {

constexpr double kPlainSectionTitleHeight = 22;
constexpr double kGroupedSectionTitleHeight = 36;
constexpr double kSectionTitleMargin = 10;
// Dark enough for its white titles to read (over 5:1).
const Color kPlainSectionBackground = Color::fromRGBA255(96, 106, 120);

// The text of a section's header or footer: a bar in the plain style, text on the table in the grouped.
std::shared_ptr<View> makeTitleView(const std::string& title, TableViewStyle style, double margin) {
    // Made with a margin each side, so autoresizing keeps both margins as the table sizes the bar.
    auto view = std::make_shared<View>(Rect::make(0, 0, 2 * margin, 0));
    auto label = std::make_shared<Label>();
    label->setText(title);
    label->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    if (style == TableViewStyle::Plain) {
        view->setBackgroundColor(kPlainSectionBackground);
        label->setFont(Font::boldSystemFont(18));
        label->setTextColor({1, 1, 1, 1});
    } else {
        label->setFont(Font::boldSystemFont(17));
        label->setTextColor(Color::fromRGBA255(76, 86, 108));
    }
    // The label starts with no width inside a bar of two margins; a bar widened from 20 to 320
    // gives it the added 300.
    label->setFrame(Rect::make(margin, 0, 0, 0));
    view->addSubview(std::move(label));
    return view;
}

double heightOf(const View* view) {
    return view ? view->frame().height() : 0;
}

}  // namespace

// The footer height copies the header height, so that member has to be declared before it in the
// class. Both recognizers call back through a plain pointer to the table.
TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      tap_(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { tapped(); })),
      swipe_(std::make_shared<SwipeGestureRecognizer>([this](GestureRecognizer&) { swiped(); })),
      sectionHeaderHeight_(style == TableViewStyle::Plain ? kPlainSectionTitleHeight
                                                          : kGroupedSectionTitleHeight),
      sectionFooterHeight_(sectionHeaderHeight_) {
    setAlwaysBounceVertical(true);
    // Touches still reach the views inside a cell, such as its buttons, while the table watches
    // for a tap.
    tap_->setCancelsTouchesInView(false);
    addGestureRecognizer(tap_);
    swipe_->setDirection(SwipeDirectionLeft);
    addGestureRecognizer(swipe_);
}

TableView::~TableView() = default;

// The table keeps a plain pointer, so the data source has to outlive it or be set to null first.
// Without one the table measures no sections.
void TableView::setDataSource(TableViewDataSource* dataSource) {
    dataSource_ = dataSource;
    needsReload_ = true;
    setNeedsLayout();
}

// The delegate is kept twice: here for the table's own questions and in the base class for
// scrolling messages. It can change heights and titles, hence the reload.
void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
    needsReload_ = true;
    setNeedsLayout();
}

// Throws away what is shown and builds it again from the data source. The order matters: old cells
// go to the reuse queue before tileCells asks for new ones, and the sections are measured before
// anything is placed by them.
void TableView::reloadData() {
    // Cleared before any callback, since selecting or scrolling to a row starts a reload while
    // this is set, and a data source that did so from here would start another.
    needsReload_ = false;
    for (const auto& [indexPath, cell] : visibleCells_) recycleCell(cell);
    visibleCells_.clear();
    for (const auto& [key, view] : sectionViews_) view->removeFromSuperview();
    sectionViews_.clear();
    measureSections();
    // The selection is kept by place, not by content: if row 2 was selected and still exists, row
    // 2 stays selected whatever it now shows.
    if (selected_ && !isValid(*selected_)) selected_.reset();
    tileCells();
    tileSectionViews();
    placeTableViews();
}

// A section stores one top more than it has rows, the last being the end of its rows, so three
// rows have four tops. An unknown section counts as empty, which lets isValid reject a bad section
// without a check of its own.
int TableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int>(sections_[static_cast<size_t>(section)].rowTops.size()) - 1;
}

// Negative heights become zero. The work waits for the next layout, so several setters called in a
// row share one reload.
void TableView::setRowHeight(double height) {
    rowHeight_ = std::max(0.0, height);
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = std::max(0.0, height);
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = std::max(0.0, height);
    needsReload_ = true;
    setNeedsLayout();
}

// The view's own frame height is the room it gets above the first section. That height goes into
// the stored tops when the table is measured, so changing it later moves the rows only after
// another reload.
void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) addSubview(tableHeaderView_);
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    needsReload_ = true;
    setNeedsLayout();
}

// No reload is needed, because tileCells gives the separator to the cells already shown as well as
// to new ones.
void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    setNeedsLayout();
}

void TableView::setSeparatorColor(Color color) {
    separatorColor_ = color;
    setNeedsLayout();
}

// Hands over the cell queued last and takes it out of the queue, so no two rows can be given the
// same one. Null means that the caller has to make a cell itself.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    const auto queue = reuseQueue_.find(identifier);
    if (queue == reuseQueue_.end() || queue->second.empty()) return nullptr;
    auto cell = std::move(queue->second.back());
    queue->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

// Gives null for a row that is off screen, even when the row exists. The table keeps ownership,
// and the cell may be showing another row after the next scroll.
TableViewCell* TableView::cellForRowAtIndexPath(IndexPath indexPath) const {
    const auto found = visibleCells_.find(indexPath);
    return found == visibleCells_.end() ? nullptr : found->second.get();
}

// The map is ordered by index path, so the cells come out from top to bottom.
std::vector<TableViewCell*> TableView::visibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& [indexPath, cell] : visibleCells_) cells.push_back(cell.get());
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    for (const auto& [indexPath, cell] : visibleCells_) paths.push_back(indexPath);
    return paths;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    for (const auto& [indexPath, shown] : visibleCells_) {
        if (shown.get() == cell) return indexPath;
    }
    return std::nullopt;
}

// Answers from the last measurement; a pending reload is not carried out here, as it is in
// scrollToRowAtIndexPath. A row that does not exist gives an empty rect.
Rect TableView::rectForRowAtIndexPath(IndexPath indexPath) const {
    if (!isValid(indexPath)) return {};
    return rowRect(sections_, indexPath);
}

// The rect of a row that exists in these sections.
Rect TableView::rowRect(const std::vector<SectionGeometry>& sections, IndexPath indexPath) const {
    // The sections are passed in so that animateRowChanges can also ask where a row was before an
    // update. The path must be valid in them, as nothing is checked here.
    const SectionGeometry& section = sections[static_cast<size_t>(indexPath.section)];
    const auto row = static_cast<size_t>(indexPath.row);
    const double top = section.rowsTop() + section.rowTops[row];
    return Rect::make(rowsLeft(), top, rowsWidth(), section.rowTops[row + 1] - section.rowTops[row]);
}

Rect TableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    const SectionGeometry& geometry = sections_[static_cast<size_t>(section)];
    return Rect::make(0, geometry.top, bounds().width(), geometry.headerHeight);
}

Rect TableView::rectForFooterInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    const SectionGeometry& geometry = sections_[static_cast<size_t>(section)];
    return Rect::make(0, geometry.bottom() - geometry.footerHeight, bounds().width(), geometry.footerHeight);
}

// Points in the side margins of a grouped table, and points on headers and footers, belong to no
// row.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const {
    if (point.x < rowsLeft() || point.x >= rowsLeft() + rowsWidth()) return std::nullopt;
    for (int s = 0; s < numberOfSections(); ++s) {
        const SectionGeometry& section = sections_[static_cast<size_t>(s)];
        const double y = point.y - section.rowsTop();
        if (y < 0 || y >= section.rowTops.back()) continue;
        // The first top beyond the point ends the row that holds it. With tops 0, 44 and 88, a
        // point at 44 finds 88 at index 2 and so gives row 1. A row without height shares its top
        // with the next one and cannot be hit.
        const auto after = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y);
        return IndexPath{s, static_cast<int>(after - section.rowTops.begin()) - 1};
    }
    return std::nullopt;
}

void TableView::scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated) {
    // The stored tops would otherwise be those of the old data.
    if (needsReload_) reloadData();
    if (!isValid(indexPath)) return;
    const Rect row = rectForRowAtIndexPath(indexPath);
    const Rect shown = bounds();
    double y = shown.minY();
    // Without a wanted position the table moves just far enough to show the row, and stays where
    // it is when the row is fully in view. With 0 to 400 showing, a row from 440 to 484 is taken
    // to the bottom, at offset 84.
    if (position == TableViewScrollPosition::None) {
        if (row.minY() < shown.minY()) position = TableViewScrollPosition::Top;
        if (row.maxY() > shown.maxY()) position = TableViewScrollPosition::Bottom;
    }
    if (position == TableViewScrollPosition::Top) y = row.minY();
    if (position == TableViewScrollPosition::Middle) y = row.midY() - shown.height() / 2;
    if (position == TableViewScrollPosition::Bottom) y = row.maxY() - shown.height();
    // Content shorter than the table can have a maximum offset below the minimum. The inner max
    // keeps the range in order, which std::clamp requires.
    y = std::clamp(y, minimumContentOffset().y, std::max(minimumContentOffset().y, maximumContentOffset().y));
    setContentOffset({shown.minX(), y}, animated);
}

// Selects without telling the delegate; tapped sends those messages itself. A row that is off
// screen is just remembered, and tileCells marks its cell when it is made.
void TableView::selectRowAtIndexPath(IndexPath indexPath, bool animated, TableViewScrollPosition position) {
    if (needsReload_) reloadData();
    if (!isValid(indexPath)) return;
    // The old row has to go first, as deselectRowAtIndexPath ignores any path that is not the
    // current selection.
    if (selected_ && *selected_ != indexPath) deselectRowAtIndexPath(*selected_, animated);
    selected_ = indexPath;
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath indexPath, bool animated) {
    // This also returns when nothing is selected, since an empty optional equals no path.
    if (selected_ != indexPath) return;
    selected_.reset();
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false, animated);
}

// A reload already ends with the same three placing steps. Otherwise the stored heights stand and
// the content takes the current width, so a resized table needs no new measuring.
void TableView::layoutSubviews() {
    if (needsReload_) {
        reloadData();
        return;
    }
    setContentSize({bounds().width(), contentSize().height});
    tileCells();
    tileSectionViews();
    placeTableViews();
}

// Heights are asked for once per reload, so scrolling a long list only searches the stored tops.
void TableView::measureSections() {
    sections_.clear();
    const int count = dataSource_ ? std::max(0, dataSource_->numberOfSectionsInTableView(*this)) : 0;
    double top = heightOf(tableHeaderView_.get());
    for (int s = 0; s < count; ++s) {
        SectionGeometry section;
        section.top = top;
        // The delegate's view is asked for here just to learn whether there is one;
        // makeSectionView asks again when the section comes into view.
        const bool hasHeader = dataSource_->titleForHeaderInSection(*this, s) ||
                               (tableDelegate_ && tableDelegate_->viewForHeaderInSection(*this, s));
        const bool hasFooter = dataSource_->titleForFooterInSection(*this, s) ||
                               (tableDelegate_ && tableDelegate_->viewForFooterInSection(*this, s));
        section.headerHeight = hasHeader ? sectionHeaderHeight_ : 0;
        section.footerHeight = hasFooter ? sectionFooterHeight_ : 0;
        // A height from the delegate wins over the default even where there is neither a title nor
        // a view, which leaves an empty gap.
        if (tableDelegate_) {
            section.headerHeight =
                tableDelegate_->heightForHeaderInSection(*this, s).value_or(section.headerHeight);
            section.footerHeight =
                tableDelegate_->heightForFooterInSection(*this, s).value_or(section.footerHeight);
        }
        const int rows = std::max(0, dataSource_->numberOfRowsInSection(*this, s));
        section.rowTops.reserve(static_cast<size_t>(rows) + 1);
        // Tops count from the start of the section's rows: heights 44, 60 and 44 are stored as 0,
        // 44, 104 and 148. The leading zero is stored for an empty section too, so reading the
        // last top always works.
        section.rowTops.push_back(0);
        for (int r = 0; r < rows; ++r) {
            const auto asked =
                tableDelegate_ ? tableDelegate_->heightForRowAtIndexPath(*this, {s, r}) : std::nullopt;
            section.rowTops.push_back(section.rowTops.back() + std::max(0.0, asked.value_or(rowHeight_)));
        }
        top = section.bottom();
        sections_.push_back(std::move(section));
    }
    setContentSize({bounds().width(), top + heightOf(tableFooterView_.get())});
}

bool TableView::isValid(IndexPath indexPath) const {
    return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

// Grouped rows are inset by the same amount on both sides; plain rows reach the edges.
double TableView::rowsLeft() const {
    return style_ == TableViewStyle::Grouped ? kGroupedInset : 0;
}

double TableView::rowsWidth() const {
    return std::max(0.0, bounds().width() - 2 * rowsLeft());
}

// Works in two passes: first it lists the rows that meet the visible bounds, then it matches the
// cells to that list.
void TableView::tileCells() {
    const Rect shown = bounds();
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    std::vector<IndexPath> wanted;
    for (int s = 0; s < numberOfSections(); ++s) {
        const SectionGeometry& section = sections_[static_cast<size_t>(s)];
        if (section.rowsTop() >= shown.maxY() || section.rowsTop() + section.rowTops.back() <= shown.minY()) {
            continue;
        }
        const double from = shown.minY() - section.rowsTop();
        // Finds the last row starting at or above the top edge. With tops 0, 44, 88 and 132 and
        // the edge at 50, the search stops at 88 and one step back gives row 1. If the section
        // starts below the edge, it begins with row 0. The final top is left out because no row
        // starts there.
        auto row = std::upper_bound(section.rowTops.begin(), section.rowTops.end() - 1, from);
        if (row != section.rowTops.begin()) --row;
        for (; row + 1 != section.rowTops.end() && section.rowsTop() + *row < shown.maxY(); ++row) {
            // Rows without height get no cell. Paths are added in ascending order, which the
            // binary search below relies on.
            if (*(row + 1) > *row) wanted.push_back({s, static_cast<int>(row - section.rowTops.begin())});
        }
    }
    // Cells that left are queued before new ones are asked for, so a row scrolling in can take
    // over the cell of one scrolling out.
    for (auto& [indexPath, cell] : visibleCells_) {
        if (std::binary_search(wanted.begin(), wanted.end(), indexPath)) {
            kept.emplace(indexPath, std::move(cell));
        } else {
            recycleCell(cell);
        }
    }
    visibleCells_ = std::move(kept);
    const bool separators = separatorStyle_ == TableViewCellSeparatorStyle::SingleLine;
    for (const IndexPath& indexPath : wanted) {
        auto& cell = visibleCells_[indexPath];
        const bool fresh = !cell;
        if (fresh) cell = makeCell(indexPath);
        // The cell being reordered keeps the frame it has, or each layout would pull it back to
        // its row.
        if (cell.get() != reordering_) cell->setFrame(rectForRowAtIndexPath(indexPath));
        cell->setSeparator(separators, separatorColor_);
        // The rest is for cells that have just come in; those already shown keep their state.
        if (!fresh) continue;
        cell->setSelected(selected_ == indexPath);
        // A cell from the reuse queue may still be in its editing state, so it is configured even
        // when the table is not editing.
        if (editing_ || cell->isEditing()) configureEditing(*cell, indexPath, false);
        // New cells go beneath everything else, which keeps section titles and the table's header
        // and footer above them.
        insertSubviewAtIndex(cell, 0);
        if (tableDelegate_) tableDelegate_->willDisplayCell(*this, *cell, indexPath);
    }
}

// Titles move with their sections, as their frames come from the stored geometry. They are dropped
// once out of view and made anew on return; unlike cells they are not queued.
void TableView::tileSectionViews() {
    const Rect shown = bounds();
    for (int s = 0; s < numberOfSections(); ++s) {
        for (const bool header : {true, false}) {
            const Rect rect = header ? rectForHeaderInSection(s) : rectForFooterInSection(s);
            const auto key = std::make_pair(s, header);
            const auto found = sectionViews_.find(key);
            const bool inView = rect.height() > 0 && rect.intersects(shown);
            if (!inView) {
                if (found != sectionViews_.end()) {
                    found->second->removeFromSuperview();
                    sectionViews_.erase(found);
                }
                continue;
            }
            if (found == sectionViews_.end()) {
                auto view = makeSectionView(s, header);
                // A section can have a height from the delegate but nothing to show in it. The
                // room then stays empty.
                if (!view) continue;
                addSubview(view);
                sectionViews_.emplace(key, std::move(view));
            }
            sectionViews_[key]->setFrame(rect);
        }
    }
}

void TableView::placeTableViews() {
    const double width = bounds().width();
    // Both views take the table's width and keep their own height. With no sections the footer
    // follows straight after the header.
    if (tableHeaderView_)
        tableHeaderView_->setFrame(Rect::make(0, 0, width, heightOf(tableHeaderView_.get())));
    if (tableFooterView_) {
        const double top = sections_.empty() ? heightOf(tableHeaderView_.get()) : sections_.back().bottom();
        tableFooterView_->setFrame(Rect::make(0, top, width, heightOf(tableFooterView_.get())));
    }
}

// Cells without an identifier cannot be asked for again, so they are let go.
void TableView::recycleCell(const std::shared_ptr<TableViewCell>& cell) {
    if (!cell) return;
    cell->removeFromSuperview();
    cell->setAlpha(1);  // a cell that faded out with its row
    if (!cell->reuseIdentifier().empty()) reuseQueue_[cell->reuseIdentifier()].push_back(cell);
}

// A data source that gives no cell gets an empty row rather than a hole in the list.
std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath indexPath) {
    auto cell = dataSource_ ? dataSource_->cellForRowAtIndexPath(*this, indexPath) : nullptr;
    return cell ? cell : std::make_shared<TableViewCell>();
}

// A view from the delegate comes before a title from the data source. Null means there is neither.
std::shared_ptr<View> TableView::makeSectionView(int section, bool header) {
    if (tableDelegate_) {
        auto custom = header ? tableDelegate_->viewForHeaderInSection(*this, section)
                             : tableDelegate_->viewForFooterInSection(*this, section);
        if (custom) return custom;
    }
    const auto title = !dataSource_ ? std::nullopt
                       : header     ? dataSource_->titleForHeaderInSection(*this, section)
                                    : dataSource_->titleForFooterInSection(*this, section);
    if (!title) return nullptr;
    return makeTitleView(*title, style_, rowsLeft() + kSectionTitleMargin);
}

// A tap beside a delete button only puts it away; rows are not chosen while editing, as on the phone.
void TableView::tapped() {
    // Putting the delete button away comes first in the test, so it happens even where selection
    // is turned off.
    if (hideDeleteConfirmation() || !allowsSelection_ || editing_) return;
    const auto indexPath = indexPathForRowAtPoint(tap_->locationInView(this));
    if (!indexPath) return;
    if (tappedDetailButton(*indexPath)) {
        if (tableDelegate_) tableDelegate_->accessoryButtonTappedForRowWithIndexPath(*this, *indexPath);
        return;
    }
    // Tapping the selected row again skips this part but still sends the delegate another
    // did-select. The old path is copied first because deselecting clears it.
    if (selected_ && *selected_ != *indexPath) {
        const IndexPath previous = *selected_;
        deselectRowAtIndexPath(previous, false);
        if (tableDelegate_) tableDelegate_->didDeselectRowAtIndexPath(*this, previous);
    }
    selectRowAtIndexPath(*indexPath, false);
    if (tableDelegate_) tableDelegate_->didSelectRowAtIndexPath(*this, *indexPath);
}

bool TableView::tappedDetailButton(IndexPath indexPath) const {
    const TableViewCell* cell = cellForRowAtIndexPath(indexPath);
    if (!cell || cell->accessoryType() != TableViewCellAccessoryType::DetailDisclosureButton) return false;
    // The tap is measured in the cell's own coordinates, and a strip of the accessory's width at
    // the right edge counts as the button.
    return tap_->locationInView(cell).x >= cell->bounds().width() - TableViewCell::kAccessoryWidth;
}

// Row updates

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation animation) {
    updateRows(TableRowUpdate({}, indexPaths), {}, animation);
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation animation) {
    updateRows(TableRowUpdate(indexPaths, {}), {}, animation);
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation animation) {
    updateRows(TableRowUpdate({}, {}), indexPaths, animation);
}

// The data source must already hold the new rows when this is called. Of five rows with row 1
// deleted, it has to report four, and the cells of rows 0, 2 and 3 are then filed under 0, 1 and
// 2.
void TableView::updateRows(const TableRowUpdate& update, const std::vector<IndexPath>& reloaded,
                           TableViewRowAnimation animation) {
    hideDeleteConfirmation();
    // With a reload pending the stored counts may not describe the rows the caller started from,
    // so there is nothing to compare.
    if (needsReload_) return reloadData();
    std::vector<int> countsBefore;
    // Counts and geometry are saved now because measureSections overwrites both.
    for (int s = 0; s < numberOfSections(); ++s) countsBefore.push_back(numberOfRowsInSection(s));
    const std::vector<SectionGeometry> before = sections_;
    measureSections();
    // If the numbers do not fit, renumbering would put cells on the wrong rows, so everything is
    // loaded again without animation.
    if (!countsAddUp(countsBefore, update) ||
        !std::all_of(reloaded.begin(), reloaded.end(), [this](IndexPath path) { return isValid(path); }))
        return reloadData();
    std::vector<std::shared_ptr<TableViewCell>> leaving;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> renumbered;
    for (auto& [indexPath, cell] : visibleCells_) {
        const bool goes = update.isDeleted(indexPath) ||
                          std::find(reloaded.begin(), reloaded.end(), indexPath) != reloaded.end();
        if (goes) {
            leaving.push_back(std::move(cell));
        } else {
            renumbered.emplace(update.after(indexPath), std::move(cell));
        }
    }
    visibleCells_ = std::move(renumbered);
    // The selection follows its row to the new number, and is dropped without a message to the
    // delegate if the row was deleted.
    if (selected_)
        selected_ = update.isDeleted(*selected_) ? std::nullopt : std::optional(update.after(*selected_));
    if (animation != TableViewRowAnimation::None)
        return animateRowChanges(update, before, std::move(leaving));
    // Queued before the layout, so that the data source can use these cells again for the rows it
    // is about to fill.
    for (const auto& cell : leaving) recycleCell(cell);
    layoutSubviews();
}

// The number of sections must be unchanged, and every section must have gained exactly what the
// update says. Deleted paths are checked against the old counts and inserted ones against the new.
bool TableView::countsAddUp(const std::vector<int>& before, const TableRowUpdate& update) const {
    if (static_cast<int>(before.size()) != numberOfSections()) return false;
    for (int s = 0; s < numberOfSections(); ++s) {
        if (numberOfRowsInSection(s) != before[static_cast<size_t>(s)] + update.rowChange(s)) return false;
    }
    const auto existedBefore = [&before](IndexPath path) {
        return path.section >= 0 && path.section < static_cast<int>(before.size()) && path.row >= 0 &&
               path.row < before[static_cast<size_t>(path.section)];
    };
    return std::all_of(update.deleted().begin(), update.deleted().end(), existedBefore) &&
           std::all_of(update.inserted().begin(), update.inserted().end(),
                       [this](IndexPath path) { return isValid(path); });
}

// Everything takes its new place at once and the screen follows on the clock: cells that stay slide from
// where they were, cells of rows that were elsewhere slide from there, cells of new rows fade in, and the
// cells of rows that went fade out where they were before they go back to the reuse queue.
void TableView::animateRowChanges(const TableRowUpdate& update, const std::vector<SectionGeometry>& before,
                                  std::vector<std::shared_ptr<TableViewCell>> leaving) {
    std::map<IndexPath, Rect> startFrames;
    // Taken before the layout, which moves the cells to their new frames.
    for (const auto& [indexPath, cell] : visibleCells_) startFrames.emplace(indexPath, cell->frame());
    layoutSubviews();
    std::vector<std::pair<TableViewCell*, Rect>> sliding;
    std::vector<TableViewCell*> appearing;
    for (const auto& [indexPath, cell] : visibleCells_) {
        const auto kept = startFrames.find(indexPath);
        const auto earlier = update.before(indexPath);
        // A cell fades in only if it was not on screen and its row is new. A reloaded row gets a
        // new cell but has an earlier place, so it starts from there while the old cell fades out.
        if (kept == startFrames.end() && !earlier) {
            cell->setAlpha(0);
            appearing.push_back(cell.get());
            continue;
        }
        sliding.emplace_back(cell.get(), cell->frame());
        // The final frame is noted first, then the cell is put back at its start. When row 1 of
        // 44-point rows is deleted, old row 9 comes into view as row 8 and slides from 396 to 352.
        cell->setFrame(kept != startFrames.end() ? kept->second : rowRect(before, *earlier));
    }
    // The first block borrows local variables, so it has to run before this method returns. The
    // second holds its own copy of the leaving cells, which keeps them alive and out of the queue
    // until the fade ends.
    ViewAnimation::animate(
        kRowAnimationDuration,
        [&] {
            for (auto [cell, frame] : sliding) cell->setFrame(frame);
            for (TableViewCell* cell : appearing) cell->setAlpha(1);
            for (const auto& cell : leaving) cell->setAlpha(0);
        },
        [weak = weak_from_this(), leaving](bool) {
            // The table may be gone by then. In that case the cells are just taken off their
            // parent view, as there is no queue left to return to.
            const auto self = std::static_pointer_cast<TableView>(weak.lock());
            for (const auto& cell : leaving) self ? self->recycleCell(cell) : cell->removeFromSuperview();
        });
}

}  // namespace platform
