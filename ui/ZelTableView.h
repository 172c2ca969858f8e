#pragma once
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"
#include "ui/ZelRowObject.h"
#include "ui/ZelTableViewMoveRowParam.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using ZelSectionArray = std::vector<ZelRowObject>;

// The app's list: one table whose every question is answered by blocks the owning screen sets, keyed
// by the row objects themselves. The rows are the arrays sectionArrays gave when the table last counted
// them, once per section at each reload, so a screen changes its arrays and reloads, and a long list is
// measured and shown without its rows being built again for every row. Nothing shows until showShape.
class ZelTableView : public platform::View,
                     private platform::TableViewDataSource,
                     private platform::TableViewDelegate {
public:
    explicit ZelTableView(platform::Rect frame,
                          platform::TableViewStyle style = platform::TableViewStyle::Plain);
    ~ZelTableView() override;

    // Made from an interface file: builds the table again in xibModeStyle, then showShape.
    void awakeFromNib() override;
    // Makes the widget the table's data source and delegate and reloads; once the blocks are set.
    void showShape();
    void reloadData();
    // Reloads the object's row in every section that holds it.
    void reloadObject(const ZelRowObject& object,
                      platform::TableViewRowAnimation animation = platform::TableViewRowAnimation::None);
    // Removes the object from the first section that holds it and deletes its row there.
    void deleteRowWithObj(const ZelRowObject& object, platform::TableViewRowAnimation animation =
                                                          platform::TableViewRowAnimation::Automatic);
    // The row object at the path of the rows shown; none without sectionArrays or outside the array.
    ZelRowObject getObjInIndexPath(platform::IndexPath indexPath) const;

    const std::shared_ptr<platform::TableView>& getInnerTableView() const { return tbView; }
    platform::View* tableHeaderView() const { return tbView->tableHeaderView(); }
    void setTableHeaderView(std::shared_ptr<platform::View> view) {
        tbView->setTableHeaderView(std::move(view));
    }
    platform::View* tableFooterView() const { return tbView->tableFooterView(); }
    void setTableFooterView(std::shared_ptr<platform::View> view) {
        tbView->setTableFooterView(std::move(view));
    }
    bool isEditing() const { return tbView->isEditing(); }
    void setEditing(bool editing, bool animated = true) { tbView->setEditing(editing, animated); }

    int sectionNumber = 1;
    int xibModeStyle = 0;  // 0 plain, 1 grouped
    // Without a height block, take each row's height from a cell made for it.
    bool autoAdjustCellHeight = false;

    // The blocks; sectionArrays and proccessCellBlock are needed, the rest are optional.
    std::function<std::shared_ptr<ZelSectionArray>(int section)> sectionArrays;
    std::function<std::shared_ptr<platform::TableViewCell>(const ZelRowObject&)> proccessCellBlock;
    std::function<double(const ZelRowObject&)> proccessCellHeightBlock;
    std::function<void(const ZelRowObject&)> proccessClickBlock;
    std::function<void(const ZelRowObject&)> proccessAccessoryTapBlock;  // a row's detail button
    std::function<bool(platform::IndexPath)> desSelectInClick;  // false keeps the tapped row selected
    std::function<std::optional<std::string>(int section)> sectionTitleBlock;
    std::function<std::optional<std::string>(int section)> sectionFooterBlock;
    std::function<double(int section)> proccessSectionHeightBlock;
    std::function<double(int section)> proccessFooterHeightBlock;
    std::function<std::shared_ptr<platform::View>(int section)> viewSectionBlock;
    std::function<std::shared_ptr<platform::View>(int section)> viewFooterBlock;
    std::function<platform::TableViewCellEditingStyle(const ZelRowObject&)> editingStyleBlock;
    std::function<bool(const ZelRowObject&)> canEditRow;
    std::function<bool(const ZelRowObject&)> canMoveRow;
    std::function<std::string(const ZelRowObject&)> deleteTitle;
    std::function<void(const ZelTableViewMoveRowParam&)> didMoveRow;
    std::function<void(const ZelRowObject&)> didCommitDelete;  // the widget removes nothing itself

private:
    void buildComponents(platform::TableViewStyle style);
    std::shared_ptr<ZelSectionArray> arrayOf(int section) const;
    void takeSectionArrays();

    int numberOfSectionsInTableView(platform::TableView&) override;
    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    std::optional<std::string> titleForHeaderInSection(platform::TableView&, int section) override;
    std::optional<std::string> titleForFooterInSection(platform::TableView&, int section) override;
    bool canEditRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    bool canMoveRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void commitEditingStyle(platform::TableView&, platform::TableViewCellEditingStyle,
                            platform::IndexPath) override;
    void moveRowAtIndexPath(platform::TableView&, platform::IndexPath from, platform::IndexPath to) override;

    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView&, int section) override;
    std::optional<double> heightForFooterInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView&, int section) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void accessoryButtonTappedForRowWithIndexPath(platform::TableView&, platform::IndexPath) override;
    platform::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::TableView&,
                                                                      platform::IndexPath) override;
    std::string titleForDeleteConfirmationButtonForRowAtIndexPath(platform::TableView&,
                                                                  platform::IndexPath) override;

    std::shared_ptr<platform::TableView> tbView;
    // What sectionArrays gave when the table last counted its rows; the table's rows are these.
    std::vector<std::shared_ptr<ZelSectionArray>> shownSections_;
};

// A section's rows: the records of a screen's list, in order.
template <class Record>
std::shared_ptr<ZelSectionArray> makeSectionArray(const std::vector<std::shared_ptr<Record>>& records) {
    return std::make_shared<ZelSectionArray>(records.begin(), records.end());
}
