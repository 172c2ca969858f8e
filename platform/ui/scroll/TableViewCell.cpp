/*
 * Builds a table row's view and keeps its parts in step with its state: content view, image,
 * labels, selection backgrounds, editing sign, grip and delete button. The setters record a value
 * and mark the layout stale, and layoutSubviews then divides the row's width between the editing
 * strips, the content and the accessory. Selection and highlight share one look, worked out in
 * updateSelectedLook. The editing parts are made on demand by updateEditingParts and positioned by
 * placeEditingParts. The accessory and the separator are no views of their own but are painted in
 * drawContent. Taps and drags leave the cell through its public callbacks.
 */
#include "platform/ui/scroll/TableViewCell.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/touch/PanGestureRecognizer.h"

#include <cairo.h>

#include <numbers>

namespace platform {

namespace {

constexpr double kSeparatorThickness = 1;
// Half the height of the chevron, and the unit for the whole accessory: the tick spans twice this
// across, and the detail button's disc has twice this as its radius, so 8.
constexpr double kChevronSize = 4;
const Color kBlueSelection = Color::fromRGBA255(5, 140, 245);
const Color kGraySelection = Color::white(0.75, 1);
const Color kAccessoryColor = Color::white(0.5, 1);
const Color kDetailButtonColor{0.14, 0.45, 0.85, 1};
const Color kDeleteRed = Color::fromRGBA255(220, 40, 40);
const Color kInsertGreen = Color::fromRGBA255(40, 180, 60);
// Centred in the 38 wide editing strip, the sign leaves 8 free on both sides.
constexpr double kSignDiameter = 22;
constexpr double kDeleteButtonWidth = 64;
constexpr double kDeleteButtonHeight = 30;
constexpr double kGripBarWidth = 18;
constexpr double kGripBarGap = 5;

void setSourceColor(cairo_t* context, Color color) {
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
}

// The grey ">" of a row that leads somewhere, the tick of a chosen row, or the round blue detail button,
// centred at `centre`.
void drawAccessory(cairo_t* context, TableViewCellAccessoryType type, Point centre) {
    // The saved state keeps the colour and line width set here from leaking into what the caller
    // draws next, such as the separator.
    cairo_save(context);
    setSourceColor(context, kAccessoryColor);
    cairo_set_line_width(context, 2.5);
    // The detail button is drawn in two steps: the blue disc here, then the same chevron as a
    // disclosure indicator on top, which is why the colour turns white and the line thinner before
    // going on.
    if (type == TableViewCellAccessoryType::DetailDisclosureButton) {
        setSourceColor(context, kDetailButtonColor);
        cairo_arc(context, centre.x, centre.y, kChevronSize * 2, 0, 2 * std::numbers::pi);
        cairo_fill(context);
        setSourceColor(context, Color::white(1, 1));
        cairo_set_line_width(context, 2);
    }
    if (type == TableViewCellAccessoryType::DisclosureIndicator ||
        type == TableViewCellAccessoryType::DetailDisclosureButton) {
        cairo_move_to(context, centre.x - kChevronSize / 2, centre.y - kChevronSize);
        cairo_line_to(context, centre.x + kChevronSize / 2, centre.y);
        cairo_line_to(context, centre.x - kChevronSize / 2, centre.y + kChevronSize);
    } else {
        // The tick. None would end up here too, so the caller has to rule it out first, as
        // drawContent does.
        cairo_move_to(context, centre.x - kChevronSize, centre.y);
        cairo_line_to(context, centre.x - kChevronSize / 3, centre.y + kChevronSize);
        cairo_line_to(context, centre.x + kChevronSize, centre.y - kChevronSize);
    }
    cairo_stroke(context);
    cairo_restore(context);
}

// Three grey bars across the middle of the strip a row is dragged by; they stay centred as the row sizes.
std::shared_ptr<View> makeGrip(std::shared_ptr<PanGestureRecognizer> pan) {
    // The strip is four gaps high, 20, so the 2 high bars at y 4, 9 and 14 have their middles at
    // 5, 10 and 15, evenly spread about the centre. Across, a bar starts at (40 - 18) / 2 = 11.
    auto grip =
        std::make_shared<View>(Rect::make(0, 0, TableViewCell::kReorderControlWidth, 4 * kGripBarGap));
    for (int bar = 0; bar < 3; ++bar) {
        auto line =
            std::make_shared<View>(Rect::make((TableViewCell::kReorderControlWidth - kGripBarWidth) / 2,
                                              (bar + 1) * kGripBarGap - 1, kGripBarWidth, 2));
        line->setBackgroundColor(Color::white(0.6, 1));
        line->setAutoresizingMask(AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
        grip->addSubview(std::move(line));
    }
    // The pan sits on the grip rather than on the cell, so a drag that starts elsewhere on the row
    // does not reorder it.
    grip->addGestureRecognizer(std::move(pan));
    return grip;
}

}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect::make(0, 0, 320, 44)),
      reuseIdentifier_(std::move(reuseIdentifier)),
      style_(style),
      contentView_(std::make_shared<View>()),
      textLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
    setBackgroundColor({1, 1, 1, 1});
    // The content view has the cell's size from the start and follows it, so that views added to it
    // before the first layout keep their place instead of growing by the whole cell.
    contentView_->setFrame(bounds());
    contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    textLabel_->setFont(Font::boldSystemFont(20));
    contentView_->addSubview(imageView_);
    contentView_->addSubview(textLabel_);
    if (style_ == TableViewCellStyle::Subtitle) {
        detailTextLabel_ = std::make_shared<Label>();
        detailTextLabel_->setFont(Font::systemFont(14));
        detailTextLabel_->setTextColor(Color::white(0.5, 1));
        textLabel_->setFont(Font::boldSystemFont(18));
        contentView_->addSubview(detailTextLabel_);
    }
    addSubview(contentView_);
}

// Clears the selection, the highlight and the delete button only. Texts, image, accessory and
// editing state stay from the last row, so whoever fills the cell has to set them again.
void TableViewCell::prepareForReuse() {
    setHighlighted(false);
    setSelected(false);
    hideDeleteConfirmation();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 puts it behind everything else, including the selected background, which goes in
    // directly below the content view.
    if (backgroundView_) insertSubviewAtIndex(backgroundView_, 0);
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    if (selectedBackgroundView_) insertSubviewBelow(selectedBackgroundView_, contentView_.get());
    // Gives the new view the visibility that fits the current state. Passing null while the cell
    // looks selected brings in the plain background of the selection style at this point, so the
    // cell does not lose its selected look.
    updateSelectedLook();
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool /*animated*/) {
    selected_ = selected;
    updateSelectedLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool /*animated*/) {
    highlighted_ = highlighted;
    updateSelectedLook();
}

void TableViewCell::setEditing(bool editing, bool animated) {
    // A call that changes nothing must not start another animation or layout.
    if (editing == editing_) return;
    editing_ = editing;
    if (!editing) hideDeleteConfirmation();
    updateEditingParts();
    // The layout has to be marked stale before the animation block, because layoutIfNeeded does
    // its work only when a layout is pending. Without animation the content moves at the next
    // regular layout.
    setNeedsLayout();
    if (animated) ViewAnimation::animate(kEditingAnimationDuration, [this] { layoutIfNeeded(); });
}

void TableViewCell::setEditingStyle(TableViewCellEditingStyle style) {
    editingStyle_ = style;
    updateEditingParts();
    setNeedsLayout();
}

void TableViewCell::setShowsReorderControl(bool shows) {
    showsReorderControl_ = shows;
    updateEditingParts();
    setNeedsLayout();
}

void TableViewCell::setShouldIndentWhileEditing(bool indents) {
    shouldIndentWhileEditing_ = indents;
    setNeedsLayout();
}

void TableViewCell::showDeleteConfirmation(const std::string& title) {
    // The button and its target are made once per showing; a second call while it is up changes
    // only the title. The handler looks at onDeleteConfirmed when tapped, so the callback may be
    // set or replaced later.
    if (!deleteButton_) {
        deleteButton_ = std::make_shared<Button>();
        deleteButton_->setBackgroundColor(kDeleteRed);
        deleteButton_->layer().setCornerRadius(4);
        deleteButton_->addTarget(this, ControlEventTouchUpInside, [this](Control&) {
            if (onDeleteConfirmed) onDeleteConfirmed(*this);
        });
        addSubview(deleteButton_);
    }
    deleteButton_->setTitle(title);
    // Placed at once, since a new button has no frame and no layout is requested here.
    placeEditingParts(contentArea());
}

void TableViewCell::hideDeleteConfirmation() {
    if (!deleteButton_) return;
    deleteButton_->removeFromSuperview();
    // The pointer must be cleared and the button not merely hidden, because
    // showingDeleteConfirmation tells its answer from this pointer alone.
    deleteButton_.reset();
}

bool TableViewCell::showsEditingControl() const {
    return editing_ && editingStyle_ != TableViewCellEditingStyle::None;
}

// The sign and the grip are made the first time they show and only hidden afterwards, so a table that
// scrolls while editing does not build them again for every row.
void TableViewCell::updateEditingParts() {
    if (showsEditingControl() && !editingControl_) {
        editingControl_ = std::make_shared<Button>(Rect::make(0, 0, kSignDiameter, kSignDiameter));
        editingControl_->layer().setCornerRadius(kSignDiameter / 2);
        editingControl_->setTitleFont(Font::systemFont(20));
        editingControl_->addTarget(this, ControlEventTouchUpInside, [this](Control&) {
            if (onEditingControlTapped) onEditingControlTapped(*this);
        });
        addSubview(editingControl_);
    }
    // Refreshed on each call, as a kept sign may have been made for the other style: a cell that
    // showed the red "−" can be handed to a row that inserts.
    if (editingControl_) {
        const bool inserts = editingStyle_ == TableViewCellEditingStyle::Insert;
        editingControl_->setBackgroundColor(inserts ? kInsertGreen : kDeleteRed);
        editingControl_->setTitle(inserts ? "+" : "−");
    }
    if (editing_ && showsReorderControl_ && !reorderControl_) {
        reorderControl_ = makeGrip(std::make_shared<PanGestureRecognizer>([this](GestureRecognizer& pan) {
            if (onReorderDragged) onReorderDragged(*this, static_cast<const PanGestureRecognizer&>(pan));
        }));
        addSubview(reorderControl_);
    }
    placeEditingParts(contentArea());
}

void TableViewCell::placeEditingParts(Rect area) {
    // Each part is optional here, as this also runs before any of them is made. Visibility is set
    // along with position, so a sign or grip kept from an earlier editing session disappears once
    // editing ends.
    const bool showsGrip = editing_ && showsReorderControl_;
    if (editingControl_) {
        editingControl_->setHidden(!showsEditingControl());
        editingControl_->setCenter({kEditingControlWidth / 2, area.height() / 2});
    }
    if (reorderControl_) {
        reorderControl_->setHidden(!showsGrip);
        reorderControl_->setFrame(
            Rect::make(area.maxX() - kReorderControlWidth, 0, kReorderControlWidth, area.height()));
    }
    if (deleteButton_) {
        // The delete button stays clear of the grip. In a 320 wide row it ends at 310 and starts
        // at 246 without a grip, and ends at 280 and starts at 216 with one.
        const double right = area.maxX() - (showsGrip ? kReorderControlWidth : kMargin);
        deleteButton_->setFrame(Rect::make(right - kDeleteButtonWidth,
                                           (area.height() - kDeleteButtonHeight) / 2, kDeleteButtonWidth,
                                           kDeleteButtonHeight));
    }
}

void TableViewCell::setSeparator(bool shown, Color color) {
    showsSeparator_ = shown;
    separatorColor_ = color;
    setNeedsLayout();
}

bool TableViewCell::showsSelectedLook() const {
    return (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
}

// A cell without its own selected background gets the plain one of its selection style when first chosen.
void TableViewCell::updateSelectedLook() {
    const bool shown = showsSelectedLook();
    // Making the default background goes through setSelectedBackgroundView, which calls back into
    // this method. The view exists by then, so the inner call takes the path below, sets what is
    // hidden and ends the recursion; the outer call has nothing left to do.
    if (shown && !selectedBackgroundView_) {
        auto view = std::make_shared<View>(contentArea());
        view->setBackgroundColor(selectionStyle_ == TableViewCellSelectionStyle::Gray ? kGraySelection
                                                                                      : kBlueSelection);
        setSelectedBackgroundView(std::move(view));
        return;
    }
    if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!shown);
    if (backgroundView_) backgroundView_->setHidden(shown && selectedBackgroundView_);
}

// The row without its separator line: 43 of a 44 high cell when the line shows, the full height
// otherwise. A cell of no height would give -1, hence the clamp to 0.
Rect TableViewCell::contentArea() const {
    const Size size = bounds().size;
    const double height = showsSeparator_ ? size.height - kSeparatorThickness : size.height;
    return Rect::make(0, 0, size.width, height < 0 ? 0 : height);
}

void TableViewCell::layoutSubviews() {
    const Rect area = contentArea();
    for (View* background : {backgroundView_.get(), selectedBackgroundView_.get()}) {
        if (background) background->setFrame(area);
    }
    // The strips taken from the content. While editing, the grip's strip replaces the accessory's,
    // since drawContent leaves the accessory out then. A 320 wide row with sign and grip leaves
    // 320 - 38 - 40 = 242 for the content; outside editing, with an accessory, it leaves 290.
    const double left = showsEditingControl() && shouldIndentWhileEditing_ ? kEditingControlWidth : 0;
    const double accessory = accessoryType_ == TableViewCellAccessoryType::None ? 0 : kAccessoryWidth;
    const double right = editing_ ? (showsReorderControl_ ? kReorderControlWidth : 0) : accessory;
    contentView_->setFrame(Rect::make(left, 0, area.width() - left - right, area.height()));
    placeEditingParts(area);

    double textX = kMargin;
    if (const auto image = imageView_->image()) {
        const Size size = pointSize(*image);
        imageView_->setFrame(Rect::make(kMargin, (area.height() - size.height) / 2, size.width, size.height));
        textX = imageView_->frame().maxX() + kMargin;
    } else {
        imageView_->setFrame({});
    }
    // Measured from the content view, so its frame has to be set first. With a content width of
    // 290 and an image 24 wide, the image ends at 34, the text starts at 44 and gets 290 - 44 - 10
    // = 236.
    const double textWidth = contentView_->bounds().width() - textX - kMargin;
    if (detailTextLabel_) {
        const double half = area.height() / 2;
        textLabel_->setFrame(Rect::make(textX, 0, textWidth, half));
        detailTextLabel_->setFrame(Rect::make(textX, half, textWidth, half));
    } else {
        textLabel_->setFrame(Rect::make(textX, 0, textWidth, area.height()));
    }
}

void TableViewCell::drawContent(cairo_t* context) const {
    const Rect area = contentArea();
    if (accessoryType_ != TableViewCellAccessoryType::None && !editing_) {
        drawAccessory(context, accessoryType_, {area.maxX() - kAccessoryWidth / 2, area.height() / 2});
    }
    if (!showsSeparator_) return;
    cairo_save(context);
    setSourceColor(context, separatorColor_);
    // The line fills the strip contentArea left free, from 43 to 44 in a 44 high cell, so neither
    // the content nor the backgrounds cover it.
    cairo_rectangle(context, area.minX(), area.maxY(), area.width(), kSeparatorThickness);
    cairo_fill(context);
    cairo_restore(context);
}

}  // namespace platform
