/*
 * Wraps a table view and answers its data source and delegate calls from blocks set by the owner.
 * showShape connects the two; at each count of the sections, takeSectionArrays stores the owner's
 * arrays in shownSections_, and row questions are then resolved to objects through
 * getObjInIndexPath. The calls that reload, delete or move a given object ask sectionArrays again
 * and work on the arrays it returns.
 */
#include "ui/ZelTableView.h"

#include "platform/ui/scroll/TableViewCell.h"

#include <algorithm>
#include <functional>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCellEditingStyle;

namespace {

// The block's answer for the section, or the table's default when the screen set no block.
template <class Answer>
Answer answerOr(const std::function<Answer(int)>& block, Answer fallback, int section) {
    return block ? block(section) : fallback;
}

}  // namespace

// The base gets the frame first, because buildComponents sizes the table from bounds().
ZelTableView::ZelTableView(platform::Rect frame, platform::TableViewStyle style) : View(frame) {
    buildComponents(style);
}

ZelTableView::~ZelTableView() {
    // The table may outlive the widget in someone else's hands; it must not ask a dead one.
    tbView->setDataSource(nullptr);
    tbView->setDelegate(nullptr);
}

void ZelTableView::buildComponents(platform::TableViewStyle style) {
    if (tbView) tbView->removeFromSuperview();
    // A rebuild from awakeFromNib also passes here, so a section count set before it goes back to
    // 1.
    sectionNumber = 1;
    setBackgroundColor(platform::Color::clear());
    tbView = std::make_shared<TableView>(bounds(), style);
    tbView->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // An empty footer, so no separator lines show below the last row.
    tbView->setTableFooterView(std::make_shared<View>());
    addSubview(tbView);
}

void ZelTableView::awakeFromNib() {
    // Only 1 gives the grouped style; every other value gives the plain one.
    buildComponents(xibModeStyle == 1 ? platform::TableViewStyle::Grouped : platform::TableViewStyle::Plain);
    showShape();
}

void ZelTableView::showShape() {
    tbView->setDataSource(this);
    tbView->setDelegate(this);
    tbView->reloadData();
}

void ZelTableView::reloadData() {
    tbView->reloadData();
}

std::shared_ptr<ZelSectionArray> ZelTableView::arrayOf(int section) const {
    // Calling an empty std::function throws, so a missing block is answered with a null array,
    // which the callers treat as a section without rows.
    return sectionArrays ? sectionArrays(section) : nullptr;
}

// The table counts its rows afresh: from now on its rows are the screen's arrays as they stand.
void ZelTableView::takeSectionArrays() {
    shownSections_.clear();
    // The pointers are stored, not copies of the rows. An object added to the same array is
    // visible here at once, while a different array returned by the block is seen only after the
    // next count. Null arrays are stored too, so that an index here equals its section number.
    for (int section = 0; section < sectionNumber; ++section) shownSections_.push_back(arrayOf(section));
}

void ZelTableView::reloadObject(const ZelRowObject& object, platform::TableViewRowAnimation animation) {
    std::vector<IndexPath> rows;
    for (int section = 0; section < sectionNumber; ++section) {
        const auto array = arrayOf(section);
        if (!array) continue;
        // The search stops at the first match, so an object held twice in one section has only its
        // first row reloaded.
        const auto found = std::ranges::find(*array, object);
        if (found != array->end()) rows.push_back({section, static_cast<int>(found - array->begin())});
    }
    if (!rows.empty()) tbView->reloadRowsAtIndexPaths(rows, animation);
}

void ZelTableView::deleteRowWithObj(const ZelRowObject& object, platform::TableViewRowAnimation animation) {
    for (int section = 0; section < sectionNumber; ++section) {
        const auto array = arrayOf(section);
        if (!array) continue;
        const auto found = std::ranges::find(*array, object);
        if (found == array->end()) continue;
        const int row = static_cast<int>(found - array->begin());
        // The array shrinks before the table is told, so a count made during the deletion already
        // finds one row less. The row number is taken beforehand, as erase invalidates the
        // iterator.
        array->erase(found);
        tbView->deleteRowsAtIndexPaths({{section, row}}, animation);
        return;
    }
}

ZelRowObject ZelTableView::getObjInIndexPath(IndexPath indexPath) const {
    // Negative values are ruled out before the casts to size_t, which would turn them into huge
    // indexes. An empty object is returned for a bad path, and callers test for it.
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(shownSections_.size())) return {};
    const auto& array = shownSections_[static_cast<size_t>(indexPath.section)];
    if (!array || indexPath.row < 0 || indexPath.row >= static_cast<int>(array->size())) return {};
    return (*array)[static_cast<size_t>(indexPath.row)];
}

// Data source

// Asked once per count of the rows, before any row's question.
int ZelTableView::numberOfSectionsInTableView(TableView&) {
    takeSectionArrays();
    return sectionNumber;
}

int ZelTableView::numberOfRowsInSection(TableView&, int section) {
    if (section < 0 || section >= static_cast<int>(shownSections_.size())) return 0;
    const auto& array = shownSections_[static_cast<size_t>(section)];
    return array ? static_cast<int>(array->size()) : 0;
}

// A screen that forgot a row gets an empty row rather than a table without a cell.
std::shared_ptr<platform::TableViewCell> ZelTableView::cellForRowAtIndexPath(TableView&,
                                                                             IndexPath indexPath) {
    // The block may be handed an empty object when the path lies outside the stored arrays.
    auto cell = proccessCellBlock ? proccessCellBlock(getObjInIndexPath(indexPath)) : nullptr;
    return cell ? cell : std::make_shared<platform::TableViewCell>();
}

std::optional<std::string> ZelTableView::titleForHeaderInSection(TableView&, int section) {
    return answerOr(sectionTitleBlock, std::optional<std::string>{}, section);
}

std::optional<std::string> ZelTableView::titleForFooterInSection(TableView&, int section) {
    return answerOr(sectionFooterBlock, std::optional<std::string>{}, section);
}

bool ZelTableView::canEditRowAtIndexPath(TableView&, IndexPath indexPath) {
    const auto object = getObjInIndexPath(indexPath);
    // Without a canEditRow block no row can be edited; canMoveRow works the same way for moving.
    return canEditRow && object && canEditRow(object);
}

bool ZelTableView::canMoveRowAtIndexPath(TableView&, IndexPath indexPath) {
    const auto object = getObjInIndexPath(indexPath);
    return canMoveRow && object && canMoveRow(object);
}

void ZelTableView::commitEditingStyle(TableView&, TableViewCellEditingStyle style, IndexPath indexPath) {
    if (style == TableViewCellEditingStyle::Delete && didCommitDelete)
        didCommitDelete(getObjInIndexPath(indexPath));
}

void ZelTableView::moveRowAtIndexPath(TableView&, IndexPath from, IndexPath to) {
    // Without a didMoveRow block the arrays are left as they were.
    if (!sectionArrays || !didMoveRow) return;
    const auto source = arrayOf(from.section);
    const auto destination = arrayOf(to.section);
    const ZelRowObject moved = getObjInIndexPath(from);
    if (!source || !destination || !moved) return;
    // The object at the destination is read before the erase, which may shift the rows. Moving row
    // 0 of A, B, C, D to row 2 reports A and C; the erase leaves B, C, D, and the insert at 2
    // gives B, C, A, D.
    const ZelRowObject standing = getObjInIndexPath(to);
    std::erase(*source, moved);
    const auto at =
        static_cast<std::ptrdiff_t>(std::min<size_t>(static_cast<size_t>(to.row), destination->size()));
    destination->insert(destination->begin() + at, moved);
    didMoveRow({moved, standing});
}

// Delegate

std::optional<double> ZelTableView::heightForRowAtIndexPath(TableView&, IndexPath indexPath) {
    const auto object = getObjInIndexPath(indexPath);
    // A height block wins over autoAdjustCellHeight. Without one, automatic height builds a cell
    // just to measure it, so proccessCellBlock runs here as well as when the row's cell is
    // requested.
    if (proccessCellHeightBlock) return proccessCellHeightBlock(object);
    if (!autoAdjustCellHeight || !proccessCellBlock) return TableView::kDefaultRowHeight;
    const auto cell = proccessCellBlock(object);
    return cell ? cell->frame().size.height : TableView::kDefaultRowHeight;
}

std::optional<double> ZelTableView::heightForHeaderInSection(TableView&, int section) {
    // The fallback is 0.0 and not 0 because answerOr deduces one type from both the block and the
    // fallback, and an int would not match the block's double.
    return answerOr(proccessSectionHeightBlock, 0.0, section);
}

std::optional<double> ZelTableView::heightForFooterInSection(TableView&, int section) {
    return answerOr(proccessFooterHeightBlock, 0.0, section);
}

std::shared_ptr<platform::View> ZelTableView::viewForHeaderInSection(TableView&, int section) {
    return answerOr(viewSectionBlock, std::shared_ptr<platform::View>{}, section);
}

std::shared_ptr<platform::View> ZelTableView::viewForFooterInSection(TableView&, int section) {
    return answerOr(viewFooterBlock, std::shared_ptr<platform::View>{}, section);
}

void ZelTableView::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
    const auto object = getObjInIndexPath(indexPath);
    // The row stays selected only when the block is set, the path has an object and the block
    // returns false. Deselection comes before the click block, which is called even with an empty
    // object.
    const bool keepSelected = desSelectInClick && object && !desSelectInClick(indexPath);
    if (!keepSelected) table.deselectRowAtIndexPath(indexPath, true);
    if (proccessClickBlock) proccessClickBlock(object);
}

void ZelTableView::accessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath indexPath) {
    const auto object = getObjInIndexPath(indexPath);
    if (object && proccessAccessoryTapBlock) proccessAccessoryTapBlock(object);
}

TableViewCellEditingStyle ZelTableView::editingStyleForRowAtIndexPath(TableView&, IndexPath indexPath) {
    const auto object = getObjInIndexPath(indexPath);
    // Rows without a block or an object get the Delete style, the one style commitEditingStyle
    // acts on.
    return editingStyleBlock && object ? editingStyleBlock(object) : TableViewCellEditingStyle::Delete;
}

std::string ZelTableView::titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, IndexPath indexPath) {
    const auto object = getObjInIndexPath(indexPath);
    return deleteTitle && object ? deleteTitle(object) : "删除";
}
