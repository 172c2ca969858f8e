#pragma once
#include "platform/ui/scroll/IndexPath.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class TableView;

// What a table asks the screen that fills it: how many sections and rows, and a cell for each row it
// shows. A cell comes from the table's reuse queue (dequeueReusableCellWithIdentifier) or is made fresh.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) = 0;

    // Plain text above and below a section; none by default.
    virtual std::optional<std::string> titleForHeaderInSection(TableView&, int /*section*/) { return {}; }
    virtual std::optional<std::string> titleForFooterInSection(TableView&, int /*section*/) { return {}; }

    // Editing: no row can be edited or moved unless the data source says so.
    virtual bool canEditRowAtIndexPath(TableView&, IndexPath) { return false; }
    virtual bool canMoveRowAtIndexPath(TableView&, IndexPath) { return false; }
    // The user confirmed a delete or tapped an insert sign. The table changes nothing by itself: the data
    // source changes its rows and tells the table (deleteRowsAtIndexPaths, insertRowsAtIndexPaths).
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, IndexPath) {}
    // The user dragged a row to another place, where the table shows it already.
    virtual void moveRowAtIndexPath(TableView&, IndexPath /*from*/, IndexPath /*to*/) {}
};

}  // namespace platform
