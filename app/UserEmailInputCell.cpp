/*
 * Lays out the feedback form's e-mail row in code, a fixed title beside a text field, and
 * registers the builder under the cell's class name. getEMail reads the field that the builder
 * stores in the cell.
 */
#include "app/UserEmailInputCell.h"

#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildUserEmailInputCell(NibObjects& objects) {
    auto cell = std::make_shared<UserEmailInputCell>();
    cell->setFrame(Rect::make(0, 0, 300, 44));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    auto title = std::make_shared<Label>(Rect::make(10, 0, 50, 44));
    title->setText("邮箱");
    title->setFont(Font::systemFont(15));
    title->setBackgroundColor(Color::clear());
    // The title ends at 10 + 50 = 60, so the field starts 2 points later and ends at 290, 10 short
    // of the cell's edge. Only the field stretches when the row widens.
    cell->userEmailInput = std::make_shared<TextField>(Rect::make(62, 7, 228, 30));
    cell->userEmailInput->setPlaceholder("选填，方便我们回复您");
    cell->userEmailInput->setFont(Font::systemFont(15));
    cell->userEmailInput->setAutoresizingMask(AutoresizingFlexibleWidth);
    cell->contentView().addSubview(title);
    cell->contentView().addSubview(cell->userEmailInput);
    objects.setOutlet("userEmailInput", cell->userEmailInput);
    objects.addTopLevelObject(cell);
}

const NibRegistration kUserEmailInputCellLayout{UserEmailInputCell::kClassName, buildUserEmailInputCell};

}  // namespace

std::shared_ptr<UserEmailInputCell> UserEmailInputCell::inits() {
    return ::inits<UserEmailInputCell>();
}

// Returned as typed, with no check of its form. The placeholder calls the address optional, so an
// empty string is an ordinary answer.
const std::string& UserEmailInputCell::getEMail() const {
    return userEmailInput->text();
}
