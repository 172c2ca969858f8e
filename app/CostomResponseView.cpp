/*
 * Presents the feedback form as a grouped table and lets its owner read what was entered. The
 * builder makes the table with its header and footer, and awakeFromNib creates the text cell
 * before connecting the table. The view keeps pointers to both input cells, and getText and
 * getEMail read straight from them, so no separate copy of the input is held here.
 */
#include "app/CostomResponseView.h"

#include "app/TextInPutCell.h"
#include "app/UserEmailInputCell.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

void buildCostomResponseView(NibObjects& objects) {
    auto view = std::make_shared<CostomResponseView>();
    view->setFrame(Rect::make(0, 0, 320, 416));
    view->groupedTableView = std::make_shared<TableView>(view->bounds(), TableViewStyle::Grouped);
    setFullAdjust(*view->groupedTableView);
    view->groupedTableView->setBackgroundColor(Palette::pageGround());
    auto footer = std::make_shared<Label>(Rect::make(0, 0, 320, 60));
    footer->setText("感谢您的意见，我们会认真阅读每一条反馈。");
    footer->setFont(Font::systemFont(13));
    footer->setTextColor(Palette::hint());
    footer->setTextAlignment(TextAlignment::Center);
    footer->setBackgroundColor(Color::clear());
    view->groupedTableView->setTableFooterView(footer);
    view->groupedTableView->setTableHeaderView(std::make_shared<View>(Rect::make(0, 0, 320, 10)));
    view->addSubview(view->groupedTableView);
    // The table is also published under its outlet name, besides being stored in the member.
    objects.setOutlet("groupedTableView", view->groupedTableView);
    objects.addTopLevelObject(view);
}

const NibRegistration kCostomResponseViewLayout{CostomResponseView::kClassName, buildCostomResponseView};

}  // namespace

std::shared_ptr<CostomResponseView> CostomResponseView::initView() {
    return inits<CostomResponseView>();
}

void CostomResponseView::awakeFromNib() {
    // Must precede setDataSource, since row 0 is answered with this cell as it is.
    tcell = TextInPutCell::inits();
    groupedTableView->setDataSource(this);
    groupedTableView->setDelegate(this);
}

std::string CostomResponseView::getText() const {
    // An empty result can mean either an empty field or a cell that does not exist yet.
    return tcell ? tcell->getText() : std::string();
}

std::string CostomResponseView::getEMail() const {
    return ucell ? ucell->getEMail() : std::string();
}

std::shared_ptr<TableViewCell> CostomResponseView::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    // Row 0 always returns the same kept cell instead of a reused one, so getText keeps reading
    // the cell the user typed into.
    if (path.row == 0) return tcell;
    auto cell = std::dynamic_pointer_cast<UserEmailInputCell>(
        table.dequeueReusableCellWithIdentifier(UserEmailInputCell::kClassName));
    if (!cell) cell = UserEmailInputCell::inits();
    // Remembers the cell handed out last. Until the table has asked for this row, ucell is null
    // and getEMail returns an empty string.
    ucell = cell;
    return cell;
}

std::optional<double> CostomResponseView::heightForRowAtIndexPath(TableView&, IndexPath path) {
    return path.row == 0 ? TextInPutCell::kHeight : 44;
}
