/*
 * Presents a two-row form in a grouped table and acts as that table's data source and delegate.
 * The table asks it for row counts, cells and heights, while the owning controller reaches the
 * suggestion cell through tcell and reads the input through getText and getEMail.
 */
#pragma once
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace platform {
class TableView;
}
class TextInPutCell;
class UserEmailInputCell;

// The second feedback form: the suggestion and an optional e-mail address in a grouped table.
class CostomResponseView : public platform::View,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "CostomResponseView";

    static std::shared_ptr<CostomResponseView> initView();
    void awakeFromNib() override;

    std::string getText() const;
    std::string getEMail() const;  // empty until the e-mail row has been made

    std::shared_ptr<platform::TableView> groupedTableView;
    std::shared_ptr<TextInPutCell> tcell;
    std::shared_ptr<UserEmailInputCell> ucell;

    // The section argument is ignored, so each section the table asks about gets the same two
    // rows.
    int numberOfRowsInSection(platform::TableView&, int) override { return 2; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   platform::IndexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
};
