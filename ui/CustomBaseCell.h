#pragma once
#include "platform/ui/scroll/TableViewCell.h"
#include "ui/ZelRowObject.h"

#include <string>

// The base of cells that show one record: setting the record refills the cell through fillData.
class CustomBaseCell : public platform::TableViewCell {
public:
    explicit CustomBaseCell(std::string reuseIdentifier = {},
                            platform::TableViewCellStyle style = platform::TableViewCellStyle::Default)
        : TableViewCell(style, std::move(reuseIdentifier)) {}

    const ZelRowObject& attachObj() const { return attachObj_; }
    void setAttachObj(ZelRowObject record) {
        attachObj_ = std::move(record);
        fillData();
    }
    // Shows attachObj; each kind of cell overrides it.
    virtual void fillData() {}

private:
    ZelRowObject attachObj_;
};
