#pragma once
#include "platform/ui/scroll/IndexPath.h"
#include "platform/ui/scroll/ScrollView.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class PanGestureRecognizer;
class SwipeGestureRecognizer;
class TableRowUpdate;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class TapGestureRecognizer;
enum class TableViewCellEditingStyle;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewCellSeparatorStyle { None, SingleLine };
// Automatic is the fade, which is what the phone picks for the rows of a plain list.
enum class TableViewRowAnimation { None, Fade, Automatic };

// A vertical list of rows in sections, scrolled by its scroll view. Only the rows in view have cells:
// layout asks the data source for the rows coming into view and puts the cells of rows leaving it back
// in a reuse queue by identifier. A tap on a row selects it and tells the delegate.
class TableView : public ScrollView {
public:
    static constexpr double kDefaultRowHeight = 44;
    static constexpr double kGroupedInset = 10;  // grouped rows stand this far in from both sides
    static constexpr double kRowAnimationDuration = 0.3;

    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }
    TableViewDataSource* dataSource() const { return dataSource_; }  // not owned
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* delegate() const { return tableDelegate_; }  // not owned; also the scroll delegate
    void setDelegate(TableViewDelegate* delegate);

    // Asks the data source and delegate everything again and rebuilds the cells in view.
    void reloadData();
    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRowsInSection(int section) const;

    // Heights the delegate does not give.
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);

    // Views above the first section and below the last; their heights are kept, their widths follow.
    View* tableHeaderView() const { return tableHeaderView_.get(); }
    void setTableHeaderView(std::shared_ptr<View> view);
    View* tableFooterView() const { return tableFooterView_.get(); }
    void setTableFooterView(std::shared_ptr<View> view);

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color);

    // Cells: a queued one with this identifier, ready for new content, or null.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    TableViewCell* cellForRowAtIndexPath(IndexPath indexPath) const;  // null unless the row is in view
    std::vector<TableViewCell*> visibleCells() const;                 // top to bottom
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;

    // Geometry in content coordinates; an empty rect or none for what does not exist.
    Rect rectForRowAtIndexPath(IndexPath indexPath) const;
    Rect rectForHeaderInSection(int section) const;
    Rect rectForFooterInSection(int section) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
    void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated);

    // One row at a time is selected; programmatic changes do not tell the delegate.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(IndexPath indexPath, bool animated,
                              TableViewScrollPosition position = TableViewScrollPosition::None);
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);

    // After the data source changed: rows go, come or are made again while the rows around slide to their
    // new places, on the run loop's clock unless the animation is None. Deleted rows are numbered as
    // before the change, inserted ones as after it. When the new counts do not add up, all is reloaded.
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);

    // Editing mode: rows the data source lets edit show the sign of their editing style, rows it lets move
    // a grip to drag them by; taps select nothing. Outside it, a swipe to the left on an editable row of
    // the delete style shows the delete button, and the next tap elsewhere in the table puts it away.
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    void layoutSubviews() override;

protected:
    bool shouldBeginDragging() override;

private:
    struct SectionGeometry {
        double top = 0;
        double headerHeight = 0;
        std::vector<double> rowTops;  // from the section's first row; one more entry: the rows' end
        double footerHeight = 0;
        double rowsTop() const { return top + headerHeight; }
        double bottom() const { return rowsTop() + rowTops.back() + footerHeight; }
    };

    void measureSections();
    bool isValid(IndexPath indexPath) const;
    double rowsWidth() const;
    double rowsLeft() const;
    Rect rowRect(const std::vector<SectionGeometry>& sections, IndexPath indexPath) const;
    void tileCells();
    void tileSectionViews();
    void placeTableViews();
    void recycleCell(const std::shared_ptr<TableViewCell>& cell);
    std::shared_ptr<TableViewCell> makeCell(IndexPath indexPath);
    std::shared_ptr<View> makeSectionView(int section, bool header);
    void tapped();
    bool tappedDetailButton(IndexPath indexPath) const;

    void updateRows(const TableRowUpdate& update, const std::vector<IndexPath>& reloaded,
                    TableViewRowAnimation animation);
    bool countsAddUp(const std::vector<int>& before, const TableRowUpdate& update) const;
    void animateRowChanges(const TableRowUpdate& update, const std::vector<SectionGeometry>& before,
                           std::vector<std::shared_ptr<TableViewCell>> leaving);

    // Editing and reordering (TableViewEditing.cpp).
    void configureEditing(TableViewCell& cell, IndexPath indexPath, bool animated);
    TableViewCellEditingStyle editingStyleFor(IndexPath indexPath);
    bool canSwipeToDelete(IndexPath indexPath);
    void swiped();
    void showDeleteConfirmation(TableViewCell& cell, IndexPath indexPath);
    bool hideDeleteConfirmation();
    void editingControlTapped(TableViewCell& cell);
    void deleteConfirmed(TableViewCell& cell);
    void reorderDragged(TableViewCell& cell, const PanGestureRecognizer& pan);
    IndexPath reorderDestination(IndexPath from, double y) const;
    void moveRow(IndexPath from, IndexPath to);

    TableViewStyle style_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    std::vector<SectionGeometry> sections_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visibleCells_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reuseQueue_;
    std::map<std::pair<int, bool>, std::shared_ptr<View>> sectionViews_;  // (section, is header)
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    std::shared_ptr<TapGestureRecognizer> tap_;
    std::shared_ptr<SwipeGestureRecognizer> swipe_;
    TableViewCell* reordering_ = nullptr;  // the cell under a finger on its grip; it follows the finger
    std::optional<IndexPath> selected_;
    double rowHeight_ = kDefaultRowHeight;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::white(0.88, 1);
    bool allowsSelection_ = true;
    bool needsReload_ = true;
    bool editing_ = false;
};

}  // namespace platform
