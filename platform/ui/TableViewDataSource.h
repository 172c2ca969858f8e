#pragma once
#include "platform/ui/IndexPath.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class TableView;
class TableViewCell;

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
};

}  // namespace platform
