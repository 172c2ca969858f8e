#pragma once
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {

class ImageView;
class Label;

enum class TableViewCellStyle { Default, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray };

// One row of a table: a content view holding an image and a text (and a detail text in the subtitle
// style), an accessory at the right edge, and background views for the normal and selected looks.
// Tables keep cells by their reuse identifier and hand them out again once they scroll away.
class TableViewCell : public View {
public:
    static constexpr double kAccessoryWidth = 30;  // the strip at the right that the accessory takes
    static constexpr double kMargin = 10;

    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    TableViewCellStyle style() const { return style_; }
    // Called when the table hands the cell out again: back to unselected and unhighlighted.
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

    // The table's thin line along the bottom edge; the content stays above it.
    bool showsSeparator() const { return showsSeparator_; }
    void setSeparator(bool shown, Color color);

    void layoutSubviews() override;
    void drawContent(cairo_t* context) const override;

private:
    bool showsSelectedLook() const;
    void updateSelectedLook();
    Rect contentArea() const;

    std::string reuseIdentifier_;
    TableViewCellStyle style_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    Color separatorColor_;
    bool showsSeparator_ = false;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace platform
