#pragma once
#include "platform/ui/controls/SearchBarDelegate.h"
#include "platform/ui/controls/TextFieldDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace platform {

class Button;
class TextField;

// A bar with a rounded search field and an optional cancel button, both direct subviews. Return in the
// field is the search button.
class SearchBar : public View, private TextFieldDelegate {
public:
    static constexpr double kHeight = 44;

    explicit SearchBar(Rect frame = {});
    ~SearchBar() override;

    const std::string& text() const;
    void setText(std::string text);  // silent, as on the phone
    const std::string& placeholder() const;
    void setPlaceholder(std::string placeholder);
    bool showsCancelButton() const;
    void setShowsCancelButton(bool shows);

    SearchBarDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(SearchBarDelegate* delegate) { delegate_ = delegate; }

    // The focus is the field's.
    bool isFirstResponder() const;
    bool becomeFirstResponder();
    bool resignFirstResponder();

    TextField& searchField() { return *field_; }
    Button& cancelButton() { return *cancelButton_; }

    void layoutSubviews() override;  // the field gives way to the cancel button when it shows

private:
    bool textFieldShouldReturn(TextField&) override;

    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancelButton_;
    SearchBarDelegate* delegate_ = nullptr;
};

}  // namespace platform
