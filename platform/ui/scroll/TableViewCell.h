#pragma once
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Button;
class ImageView;
class Label;
class PanGestureRecognizer;

enum class TableViewCellStyle { Default, Subtitle };
// A detail button is a control of its own: a tap on it goes to the table's delegate, not to the row.
enum class TableViewCellAccessoryType { None, DisclosureIndicator, Checkmark, DetailDisclosureButton };
enum class TableViewCellSelectionStyle { None, Blue, Gray };
enum class TableViewCellEditingStyle { None, Delete, Insert };

// One row of a table: a content view holding an image and a text (and a detail text in the subtitle
// style), an accessory at the right edge, and background views for the normal and selected looks.
// Tables keep cells by their reuse identifier and hand them out again once they scroll away.
class TableViewCell : public View {
public:
    static constexpr double kAccessoryWidth = 30;  // the strip at the right that the accessory takes
    static constexpr double kMargin = 10;
    static constexpr double kEditingControlWidth = 38;  // the strip at the left for the delete or insert sign
    static constexpr double kReorderControlWidth = 40;  // the grip at the right of a row that can move
    static constexpr double kEditingAnimationDuration = 0.3;

    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    TableViewCellStyle style() const { return style_; }
    // Called when the table hands the cell out again: back to unselected and unhighlighted, without a
    // delete button.
    virtual void prepareForReuse();

    View& contentView() const { return *contentView_; }
    Label& textLabel() const { return *textLabel_; }
    Label* detailTextLabel() const { return detailTextLabel_.get(); }  // only in the subtitle style
    ImageView& imageView() const { return *imageView_; }

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }

    // Shown behind the content; the selected one replaces it while the cell is selected or highlighted.
    View* backgroundView() const { return backgroundView_.get(); }
    void setBackgroundView(std::shared_ptr<View> view);
    View* selectedBackgroundView() const { return selectedBackgroundView_.get(); }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Editing, as the table sets it up: the sign of the editing style at the left (the content moves right
    // past it when indenting), a grip at the right when the row can move; the accessory hides meanwhile.
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);
    TableViewCellEditingStyle editingStyle() const { return editingStyle_; }
    void setEditingStyle(TableViewCellEditingStyle style);
    bool showsReorderControl() const { return showsReorderControl_; }
    void setShowsReorderControl(bool shows);
    bool shouldIndentWhileEditing() const { return shouldIndentWhileEditing_; }
    void setShouldIndentWhileEditing(bool indents);

    // The red button over the right end of the row that confirms a delete.
    bool showingDeleteConfirmation() const { return deleteButton_ != nullptr; }
    void showDeleteConfirmation(const std::string& title);
    void hideDeleteConfirmation();

    // What the table hears from the editing parts: the sign or the delete button tapped, and the grip
    // dragged by the pan it passes on.
    std::function<void(TableViewCell&)> onEditingControlTapped;
    std::function<void(TableViewCell&)> onDeleteConfirmed;
    std::function<void(TableViewCell&, const PanGestureRecognizer&)> onReorderDragged;

    // The table's thin line along the bottom edge; the content stays above it.
    bool showsSeparator() const { return showsSeparator_; }
    void setSeparator(bool shown, Color color);

    void layoutSubviews() override;
    void drawContent(cairo_t* context) const override;

private:
    bool showsSelectedLook() const;
    void updateSelectedLook();
    Rect contentArea() const;
    bool showsEditingControl() const;
    void updateEditingParts();
    void placeEditingParts(Rect area);

    std::string reuseIdentifier_;
    TableViewCellStyle style_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    std::shared_ptr<Button> editingControl_;
    std::shared_ptr<View> reorderControl_;
    std::shared_ptr<Button> deleteButton_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    TableViewCellEditingStyle editingStyle_ = TableViewCellEditingStyle::None;
    Color separatorColor_;
    bool showsSeparator_ = false;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    bool showsReorderControl_ = false;
    bool shouldIndentWhileEditing_ = true;
};

}  // namespace platform
