#pragma once
#include "platform/ui/controller/AlertViewDelegate.h"
#include "platform/ui/view/View.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Button;

// The system's alert: a title, a message and a row of buttons on a panel in the middle of the screen, in
// a window above every other. One alert shows at a time; alerts shown meanwhile wait their turn, and
// the waiting line keeps each alert (and what is attached to it) alive until it has been dismissed.
class AlertView : public View {
public:
    static constexpr double kWidth = 270;
    static constexpr double kButtonHeight = 44;

    // The cancel button, when given, comes first (index 0), then the others in order.
    AlertView(std::string title, std::string message, AlertViewDelegate* delegate = nullptr,
              std::optional<std::string> cancelButtonTitle = std::nullopt,
              std::vector<std::string> otherButtonTitles = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    AlertViewDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(AlertViewDelegate* delegate) { delegate_ = delegate; }

    // Buttons, by index in the order added. Buttons added after the alert is shown are not drawn.
    int addButtonWithTitle(std::string title);  // the new button's index
    int numberOfButtons() const { return int(buttonTitles_.size()); }
    std::string buttonTitleAtIndex(int index) const;              // empty outside the buttons
    int cancelButtonIndex() const { return cancelButtonIndex_; }  // -1 when there is none
    void setCancelButtonIndex(int index) { cancelButtonIndex_ = index; }
    Button* buttonAtIndex(int index) const;  // null until shown, or outside the buttons

    // Any value the alert keeps for as long as it lives (a helper that reports its buttons, say).
    const std::any& attachment() const { return attachment_; }
    void setAttachment(std::any attachment) { attachment_ = std::move(attachment); }

    // Shows the alert now, or after the ones already waiting; showing it again changes nothing.
    void show();
    // Takes the alert away (or out of the waiting line) without telling the clicked-button message.
    void dismissWithClickedButtonIndex(int index, bool animated = false);
    bool isVisible() const;
    static std::shared_ptr<AlertView> visibleAlert();

private:
    void buildPanel();
    void buttonTapped(int index);

    std::string title_;
    std::string message_;
    AlertViewDelegate* delegate_;
    std::vector<std::string> buttonTitles_;
    std::vector<std::shared_ptr<Button>> buttons_;
    int cancelButtonIndex_ = -1;
    std::any attachment_;
};

}  // namespace platform
