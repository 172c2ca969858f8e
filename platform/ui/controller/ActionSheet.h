#pragma once
#include "platform/ui/view/View.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Button;
class Window;

// The system's menu that slides up from the bottom of the screen: a title, then the destructive button
// (index 0 when there is one), the other buttons in order, and the cancel button last. While it is up it
// keeps itself alive, with what is attached to it, and the screen under it takes no touches.
class ActionSheet : public View {
public:
    static constexpr double kSlideDuration = 0.3;
    static constexpr double kButtonHeight = 44;

    ActionSheet(std::string title, std::optional<std::string> cancelButtonTitle,
                std::optional<std::string> destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles);

    const std::string& title() const { return title_; }
    int numberOfButtons() const { return int(buttonTitles_.size()); }
    std::string buttonTitleAtIndex(int index) const;                        // empty outside the buttons
    int cancelButtonIndex() const { return cancelButtonIndex_; }            // -1 when there is none
    int destructiveButtonIndex() const { return destructiveButtonIndex_; }  // -1 when there is none
    Button* buttonAtIndex(int index) const;                                 // null until shown

    // Runs with the tapped button's index, before the sheet slides away.
    std::function<void(ActionSheet&, int buttonIndex)> onClicked;
    const std::any& attachment() const { return attachment_; }
    void setAttachment(std::any attachment) { attachment_ = std::move(attachment); }

    // Slides up over the whole screen, whichever view asks; false when a sheet is already up.
    bool showInView(View* view);
    void dismissWithClickedButtonIndex(int index, bool animated);
    bool isVisible() const { return window_ != nullptr; }

private:
    void buildButtons();

    std::string title_;
    std::vector<std::string> buttonTitles_;
    std::vector<std::shared_ptr<Button>> buttons_;
    int cancelButtonIndex_ = -1;
    int destructiveButtonIndex_ = -1;
    std::any attachment_;
    std::shared_ptr<Window> window_;  // while shown
};

}  // namespace platform
