#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class TextField;
}

// The one row of the route-name form: the text field of the route's name.
class CreateMyRouteViewCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "CreateMyRouteViewCell";
    using TableViewCell::TableViewCell;

    std::shared_ptr<platform::TextField> myRouteNameTextField;
};
