#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

class PickerView;
class View;

// What a wheel picker asks and tells the screen that owns it. Every message is optional: a width or row
// height left unanswered falls back to the picker's own (the components share the width equally; rows are
// PickerView::kDefaultRowHeight high), and a row without a view or a title shows an empty label.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;

    virtual std::optional<double> widthForComponent(PickerView&, int /*component*/) { return {}; }
    virtual std::optional<double> rowHeightForComponent(PickerView&, int /*component*/) { return {}; }

    // The view shown for a row, centred in the row's rectangle with its own size (a view without a size
    // fills the row). `reusingView` is a view this delegate gave earlier for the same component that has
    // scrolled out of sight, to be filled again and returned, or null. Null asks for the title instead.
    virtual std::shared_ptr<View> viewForRow(PickerView&, int /*row*/, int /*component*/,
                                             std::shared_ptr<View> /*reusingView*/) {
        return nullptr;
    }
    // The text of a row, shown in a centred label when the delegate gives no view.
    virtual std::optional<std::string> titleForRow(PickerView&, int /*row*/, int /*component*/) { return {}; }

    // The user's finger (a drag or a tap on a row) brought a wheel to rest on this row; once per settling,
    // also when it is the row that was selected before. selectRow does not send it.
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
};

}  // namespace platform
