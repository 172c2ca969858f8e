/*
 * Shows columns of rows that scroll separately and tells the delegate which row the user brings to
 * rest in the middle band. A reload asks the data source and delegate for counts and sizes, adds
 * or retires wheels, configures them and then places them side by side. Setting either object just
 * marks a reload as due; it runs at the next layout, or sooner when a call such as selectRow needs
 * the wheels. While scrolling, a wheel keeps views for the rows in sight and recycles the rest.
 * When user motion ends, settle fixes the row and passes it up through wheelSettled.
 */
#include "platform/ui/scroll/PickerView.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/PickerViewDataSource.h"
#include "platform/ui/scroll/PickerViewDelegate.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/touch/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace platform {

namespace {

constexpr double kPickerWidth = 320;
const Color kIndicatorLineColor = Color::white(0.75, 1);

}  // namespace

// One component: a scroll view whose content is the column of rows, inset so that the first and the last
// row can rest in the selection band in the middle. It is its own scroll delegate: the target of every
// glide is moved to a row, and the wheel settles on the row in the band when it comes to rest.
class PickerView::Wheel final : public ScrollView, private ScrollViewDelegate {
public:
    Wheel(PickerView& picker, int component)
        : picker_(picker),
          component_(component),
          tap_(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { tapped(); })) {
        ScrollView::setDelegate(this);
        setShowsHorizontalScrollIndicator(false);
        setShowsVerticalScrollIndicator(false);
        setAlwaysBounceVertical(true);
        setClipsToBounds(true);
        // The tap is watched alongside other touches, so controls inside a delegate's row view
        // still get theirs.
        tap_->setCancelsTouchesInView(false);
        addGestureRecognizer(tap_);
    }

    int rows() const { return rows_; }
    double rowHeight() const { return rowHeight_; }
    std::optional<double> askedWidth() const { return askedWidth_; }
    int selectedRow() const { return selected_; }

    // New counts and sizes from the data source and delegate: every row view is asked for again.
    void configure(int rows, double rowHeight, std::optional<double> width) {
        // Must come before the new values: the rows shown belong to the old ones. The views go to
        // the pools, and the next layout asks for them afresh.
        dropRowViews();
        rows_ = std::max(0, rows);
        // The height is a divisor in tile and rowAtOffset, so a NaN, an infinity or a value below
        // 1 becomes 1.
        rowHeight_ = std::isfinite(rowHeight) && rowHeight >= 1 ? rowHeight : 1;
        // No value means an equal share of the picker's width, which is what a non-finite width
        // gets; a negative one becomes 0.
        askedWidth_ = width && std::isfinite(*width) ? std::optional(std::max(0.0, *width)) : std::nullopt;
        // The selection survives a reload where it can: row 30 becomes 27 when 31 rows shrink to
        // 28, and -1 becomes 0 when an empty wheel gains rows. The empty case is split off because
        // clamp needs a lower bound no greater than the upper.
        selected_ = rows_ == 0 ? -1 : std::clamp(selected_, 0, rows_ - 1);
        setNeedsLayout();
    }

    // The column of the component; at rest the wheel shows its selected row in the band.
    void placeIn(Rect frame) {
        setFrame(frame);
        // Read after setFrame, since it depends on the new height.
        const double band = bandTop();
        setContentSize({frame.width(), rows_ * rowHeight_});
        setContentInset({band, 0, band, 0});
        // A layout during a drag or glide must not pull the wheel back to its old selection.
        if (isDragging() || isMoving()) return;
        setContentOffset({0, rows_ == 0 ? -band : offsetForRow(selected_)});
    }

    void select(int row, bool animated) {
        if (rows_ == 0) return;
        // Set before any animation ends, so selectedRow already reports the target while the wheel
        // is turning.
        selected_ = std::clamp(row, 0, rows_ - 1);
        // Marks the scroll as the program's own; when its animation ends, the delegate is not
        // told.
        userMotion_ = false;
        const Point to{contentOffset().x, offsetForRow(selected_)};
        setContentOffset(to, animated && to != contentOffset());
    }

    View* viewForRow(int row) const {
        const auto found = shown_.find(row);
        return found == shown_.end() ? nullptr : found->second.view.get();
    }

    void layoutSubviews() override { tile(); }

private:
    struct RowView {
        std::shared_ptr<View> view;
        bool isTitle = false;
    };

    // With a height of 200 and rows of 40 the band starts at 80. Row 0 then rests at offset -80
    // and row 3 at 3 * 40 - 80 = 40. The examples below use the same sizes.
    double bandTop() const { return (bounds().height() - rowHeight_) / 2; }
    double offsetForRow(int row) const { return row * rowHeight_ - bandTop(); }
    int rowAtOffset(double y) const {
        if (rows_ == 0) return -1;
        // The nearest row wins: offset 30 gives (30 + 80) / 40 = 2.75, hence row 3. Clamping
        // happens before the cast, so an offset far past either end gives the first or last row
        // and fits an int.
        const double row = std::round((y + bandTop()) / rowHeight_);
        return static_cast<int>(std::clamp(row, 0.0, double(rows_ - 1)));
    }

    // Views for the rows in sight only; the others go back to the pools.
    void tile() {
        const Rect shown = bounds();
        // The bounds' origin is the scroll offset. At offset -80 the bounds run from -80 to 120,
        // giving rows 0 to 2; the ceiling minus 1 leaves out a row that merely touches the lower
        // edge. Without rows, last is -1 and nothing is made.
        const int first = static_cast<int>(std::max(0.0, std::floor(shown.minY() / rowHeight_)));
        const int last =
            static_cast<int>(std::min(double(rows_ - 1), std::ceil(shown.maxY() / rowHeight_) - 1));
        // Rows that left are recycled first, so their views can serve the rows that came in.
        for (auto it = shown_.begin(); it != shown_.end();) {
            if (it->first >= first && it->first <= last) {
                ++it;
                continue;
            }
            recycle(it->second);
            it = shown_.erase(it);
        }
        for (int row = first; row <= last; ++row) {
            // The lookup creates an empty entry for a new row, and an entry without a view is the
            // sign to make one.
            auto& entry = shown_[row];
            if (!entry.view) {
                entry = makeRowView(row);
                insertSubviewAtIndex(entry.view, 0);
            }
            placeRowView(entry, row);
        }
    }

    // The delegate's own view comes first, and it is offered a used one to refill. If it returns
    // none, a title label is used. The two kinds have separate pools, so the delegate is never
    // handed one of the wheel's labels.
    RowView makeRowView(int row) {
        PickerViewDelegate* delegate = picker_.delegate_;
        if (delegate) {
            std::shared_ptr<View> reusing;
            if (!reusable_.empty()) {
                reusing = std::move(reusable_.back());
                reusable_.pop_back();
            }
            if (auto view = delegate->viewForRow(picker_, row, component_, std::move(reusing)))
                return {view, false};
        }
        std::shared_ptr<Label> label;
        if (!titleLabels_.empty()) {
            label = std::move(titleLabels_.back());
            titleLabels_.pop_back();
        } else {
            label = std::make_shared<Label>();
            label->setFont(Font::systemFont(kTitleFontSize));
            label->setTextAlignment(TextAlignment::Center);
            label->setBackgroundColor(Color::clear());
            label->setUserInteractionEnabled(false);
        }
        // Set on reused labels as well, with an empty text when there is no title, so an old row's
        // title cannot remain.
        label->setText(delegate ? delegate->titleForRow(picker_, row, component_).value_or("") : "");
        return {label, true};
    }

    // The phone centres a row's view in the row's rectangle; titles and views without a size fill it.
    void placeRowView(const RowView& entry, int row) {
        const Rect rect = Rect::make(0, row * rowHeight_, bounds().width(), rowHeight_);
        const Size size = entry.view->frame().size;
        if (entry.isTitle || size.width <= 0 || size.height <= 0) return entry.view->setFrame(rect);
        // A 20 by 20 view in row 2, in a wheel 100 wide with rows of 40, goes to x = 50 - 10 = 40
        // and y = 100 - 10 = 90.
        entry.view->setFrame(
            Rect::make(rect.midX() - size.width / 2, rect.midY() - size.height / 2, size.width, size.height));
    }

    void recycle(const RowView& entry) {
        entry.view->removeFromSuperview();
        if (entry.isTitle) {
            // The cast relies on isTitle being set just for labels made in makeRowView.
            titleLabels_.push_back(std::static_pointer_cast<Label>(entry.view));
        } else {
            reusable_.push_back(entry.view);
        }
    }

    // recycle leaves shown_ untouched, which keeps the loop valid; the map is emptied afterwards.
    void dropRowViews() {
        for (const auto& [row, entry] : shown_) recycle(entry);
        shown_.clear();
    }

    // A tap on a row outside the band turns the wheel to it, as a drag would.
    void tapped() {
        if (rows_ == 0 || isDragging()) return;
        const double y = tap_->locationInView(this).y;
        // The location is in content coordinates, so y = 130 with rows of 40 is row 3. Taps in the
        // insets above the first or below the last row fall outside the range and are ignored.
        const int row = static_cast<int>(std::floor(y / rowHeight_));
        if (row < 0 || row >= rows_) return;
        // At rest, a tap on the row already in the band changes nothing. While the wheel is
        // moving, the same tap brings it to rest there.
        if (row == rowAtOffset(contentOffset().y) && !isMoving()) return;
        // Set before scrolling starts, because the end of the animation settles the wheel only
        // when this flag is on.
        userMotion_ = true;
        const Point to{contentOffset().x, offsetForRow(row)};
        // With no distance to travel there is no animation whose end could settle the wheel, so it
        // is done here.
        if (to == contentOffset()) return settle();
        setContentOffset(to, true);
    }

    // At rest after the user moved the wheel: the row in the band is the selection, told once.
    void settle() {
        if (rows_ == 0) return;
        const auto keepAlive = shared_from_this();  // the delegate may reload the picker
        userMotion_ = false;
        const int row = rowAtOffset(contentOffset().y);
        // Removes what is left between the offset and the row, as when a drag is released between
        // two rows without a glide.
        if (contentOffset().y != offsetForRow(row)) setContentOffset({contentOffset().x, offsetForRow(row)});
        // Stored before the delegate is told, since it may read the selection back at once, as
        // DatePicker does.
        selected_ = row;
        picker_.wheelSettled(component_, row);
    }

    // A drag takes over from a tap's animation, and the end of the drag does the settling instead.
    void scrollViewWillBeginDragging(ScrollView&) override { userMotion_ = false; }
    void scrollViewWillEndDragging(ScrollView&, Point, Point& target) override {
        // Redirects the glide to a row: a target of 35 gives (35 + 80) / 40 = 2.875, so row 3, and
        // becomes 40.
        if (rows_ > 0) target.y = offsetForRow(rowAtOffset(target.y));
    }
    void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) override {
        // When a glide follows, its end settles the wheel; settling here too would report a
        // passing row.
        if (!willDecelerate) settle();
    }
    void scrollViewDidEndDecelerating(ScrollView&) override { settle(); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override {
        // Lets through animations started by a tap and ignores those started by select.
        if (userMotion_) settle();
    }

    PickerView& picker_;  // owns the wheel
    // Equals the wheel's place in the picker's list, which holds because wheels are added and
    // removed at the end.
    int component_;
    int rows_ = 0;
    double rowHeight_ = kDefaultRowHeight;
    std::optional<double> askedWidth_;
    // -1 while the wheel has no rows.
    int selected_ = 0;
    std::map<int, RowView> shown_;
    std::vector<std::shared_ptr<View>> reusable_;      // the delegate's views out of sight
    std::vector<std::shared_ptr<Label>> titleLabels_;  // title labels out of sight
    std::shared_ptr<TapGestureRecognizer> tap_;
    bool userMotion_ = false;  // an animated scroll the user asked for by tapping a row
};

PickerView::PickerView(Rect frame) : View(frame), indicator_(std::make_shared<View>()) {
    setClipsToBounds(true);
    // The indicator lies over the wheels and must not take their touches.
    indicator_->setUserInteractionEnabled(false);
    indicator_->setHidden(true);
    // The top and bottom lines of the band, in this order; placeWheels finds them as subviews 0
    // and 1.
    for (int line = 0; line < 2; ++line) {
        auto view = std::make_shared<View>();
        view->setBackgroundColor(kIndicatorLineColor);
        indicator_->addSubview(std::move(view));
    }
    addSubview(indicator_);
}

PickerView::~PickerView() = default;

// Asks nothing yet, so the source and the delegate can be set one after the other and then be read
// together in one reload.
void PickerView::setDataSource(PickerViewDataSource* dataSource) {
    dataSource_ = dataSource;
    needsReload_ = true;
    setNeedsLayout();
}

void PickerView::setDelegate(PickerViewDelegate* delegate) {
    delegate_ = delegate;
    needsReload_ = true;
    setNeedsLayout();
}

void PickerView::loadIfNeeded() {
    if (needsReload_) reloadAllComponents();
}

void PickerView::reloadAllComponents() {
    // Cleared before any callback: if the source or delegate calls selectRow during the reload,
    // loadIfNeeded must not start another.
    needsReload_ = false;
    const int count = dataSource_ ? std::max(0, dataSource_->numberOfComponentsInPickerView(*this)) : 0;
    while (static_cast<int>(wheels_.size()) > count) {
        wheels_.back()->removeFromSuperview();
        // A reload can be started from the wheel's own callback through the delegate, so a removed
        // wheel is kept until the next layout rather than destroyed while its code may be running.
        retiredWheels_.push_back(std::move(wheels_.back()));
        wheels_.pop_back();
    }
    while (static_cast<int>(wheels_.size()) < count) {
        wheels_.push_back(std::make_shared<Wheel>(*this, static_cast<int>(wheels_.size())));
        insertSubviewBelow(wheels_.back(), indicator_.get());
    }
    for (int component = 0; component < count; ++component) configureWheel(component);
    placeWheels();
}

void PickerView::reloadComponent(int component) {
    // A pending full reload covers this component as well, and the wheels may not exist before it.
    if (needsReload_) return reloadAllComponents();
    if (component < 0 || component >= numberOfComponents()) return;
    configureWheel(component);
    // All wheels are placed again, because a new width for one shifts its neighbours.
    placeWheels();
}

void PickerView::configureWheel(int component) {
    Wheel& wheel = *wheels_[static_cast<size_t>(component)];
    const int rows = dataSource_ ? dataSource_->numberOfRowsInComponent(*this, component) : 0;
    const auto rowHeight = delegate_ ? delegate_->rowHeightForComponent(*this, component) : std::nullopt;
    const auto width = delegate_ ? delegate_->widthForComponent(*this, component) : std::nullopt;
    wheel.configure(rows, rowHeight.value_or(kDefaultRowHeight), width);
}

// Components side by side, centred as a group; those without a width share the picker's width equally.
void PickerView::placeWheels() {
    const Size size = bounds().size;
    const int count = numberOfComponents();
    const double spacing = count > 1 ? kComponentSpacing * (count - 1) : 0;
    // The share counts every component, including those with a width of their own. Taking a
    // spacing of 10, three wheels in a width of 320 share (320 - 20) / 3 = 100; if one asks for
    // 60, the total is 280 and the group starts at x = 20.
    const double shared = count > 0 ? std::max(0.0, (size.width - spacing) / count) : 0;
    double total = spacing;
    for (const auto& wheel : wheels_) total += wheel->askedWidth().value_or(shared);
    double x = (size.width - total) / 2;
    for (const auto& wheel : wheels_) {
        const double width = wheel->askedWidth().value_or(shared);
        wheel->placeIn(Rect::make(x, 0, width, size.height));
        x += width + kComponentSpacing;
    }
    // The band takes its height from the first wheel, while a wheel centres its rows by its own
    // height. The lines lie inside the band's edges.
    const double band = count > 0 ? wheels_.front()->rowHeight() : kDefaultRowHeight;
    indicator_->setFrame(Rect::make(0, (size.height - band) / 2, size.width, band));
    indicator_->subviews()[0]->setFrame(Rect::make(0, 0, size.width, 1));
    indicator_->subviews()[1]->setFrame(Rect::make(0, band - 1, size.width, 1));
}

int PickerView::numberOfRowsInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents()) return 0;
    return wheels_[static_cast<size_t>(component)]->rows();
}

Size PickerView::rowSizeForComponent(int component) const {
    if (component < 0 || component >= numberOfComponents()) return {};
    const Wheel& wheel = *wheels_[static_cast<size_t>(component)];
    return {wheel.frame().width(), wheel.rowHeight()};
}

// -1 stands for a component that does not exist as well as for one without rows.
int PickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents()) return -1;
    return wheels_[static_cast<size_t>(component)]->selectedRow();
}

void PickerView::selectRow(int row, int component, bool animated) {
    // Without this, a row chosen right after setting the data source would find no wheels and be
    // lost.
    loadIfNeeded();
    if (component < 0 || component >= numberOfComponents()) return;
    wheels_[static_cast<size_t>(component)]->select(row, animated);
}

View* PickerView::viewForRow(int row, int component) const {
    if (component < 0 || component >= numberOfComponents()) return nullptr;
    return wheels_[static_cast<size_t>(component)]->viewForRow(row);
}

ScrollView* PickerView::componentView(int component) const {
    if (component < 0 || component >= numberOfComponents()) return nullptr;
    return wheels_[static_cast<size_t>(component)].get();
}

void PickerView::setShowsSelectionIndicator(bool shows) {
    showsSelectionIndicator_ = shows;
    indicator_->setHidden(!shows);
}

void PickerView::layoutSubviews() {
    // Layout is where wheels dropped by an earlier reload are let go; those dropped by the reload
    // below wait for the next one.
    retiredWheels_.clear();
    if (needsReload_) return reloadAllComponents();
    placeWheels();
}

Size PickerView::sizeThatFits(Size size) const {
    return {size.width > 0 ? size.width : kPickerWidth, kDefaultHeight};
}

// Reached from a wheel's settle, so rows chosen with selectRow are not reported by their own
// scroll.
void PickerView::wheelSettled(int component, int row) {
    if (delegate_) delegate_->didSelectRow(*this, row, component);
}

}  // namespace platform
