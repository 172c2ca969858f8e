/*
 * A table cell with one text field for an address, filled in by a registered layout builder and
 * read through getEMail().
 */
#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class TextField;
}

// The e-mail row of the feedback form.
class UserEmailInputCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "UserEmailInputCell";

    UserEmailInputCell() : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    static std::shared_ptr<UserEmailInputCell> inits();
    const std::string& getEMail() const;

    // Empty after plain construction; the layout builder sets it, and getEMail needs it set.
    std::shared_ptr<platform::TextField> userEmailInput;
};
