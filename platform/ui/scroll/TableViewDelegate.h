#pragma once
#include "platform/ui/scroll/IndexPath.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class TableView;
class View;

// What a table tells and asks the screen that owns it, beyond scrolling. Every message is optional; a
// height left unanswered falls back to the table's own value.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRowAtIndexPath(TableView&, IndexPath) { return {}; }
    virtual std::optional<double> heightForHeaderInSection(TableView&, int /*section*/) { return {}; }
    virtual std::optional<double> heightForFooterInSection(TableView&, int /*section*/) { return {}; }
    // A custom view for a section's header or footer; null to use the title, if any.
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, int /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView&, int /*section*/) { return nullptr; }

    virtual void willDisplayCell(TableView&, TableViewCell&, IndexPath) {}
    virtual void didSelectRowAtIndexPath(TableView&, IndexPath) {}
    virtual void didDeselectRowAtIndexPath(TableView&, IndexPath) {}
    // The detail button of a row was tapped; the row is not selected.
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath) {}

    // Editing of the rows the data source lets edit: their style, the title of the button that confirms a
    // delete, and whether their content moves right past the sign while editing.
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView&, IndexPath) {
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, IndexPath) {
        return "删除";
    }
    virtual bool shouldIndentWhileEditingRowAtIndexPath(TableView&, IndexPath) { return true; }
};

}  // namespace platform
