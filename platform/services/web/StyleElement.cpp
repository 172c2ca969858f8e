#include "platform/services/web/StyleElement.h"

#include "platform/services/web/StyleRules.h"

#include <litehtml/el_text.h>

#include <string>

namespace platform {

bool StyleElement::appendChild(const litehtml::element::ptr& child) {
    children_.push_back(child);
    return true;
}

void StyleElement::parse_attributes() {
    std::string sheet;
    // Words and spaces; comments and elements inside are no part of the sheet.
    for (const litehtml::element::ptr& child : children_)
        if (std::dynamic_pointer_cast<litehtml::el_text>(child)) child->get_text(sheet);
    get_document()->add_stylesheet(StyleRules::withoutComments(sheet).c_str(), nullptr, nullptr);
}

}  // namespace platform
