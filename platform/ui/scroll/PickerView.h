#pragma once
#include "platform/ui/view/View.h"

#include <memory>
#include <vector>

namespace platform {

class PickerViewDataSource;
class PickerViewDelegate;
class ScrollView;

// The phone's wheel picker: one vertically scrolling wheel per component, side by side, whose rows come to
// rest with one of them in the middle band, the selection row. A finger drags a wheel (or taps one of its
// rows); when the wheel settles on the run loop's clock, the row in the band becomes the selected row and
// the delegate's didSelectRow is sent once. selectRow moves a wheel (eased on the clock when animated)
// without telling the delegate; rows out of range are clamped.
//
// Subviews: the component wheels in component order (scroll views, clipping their rows), then the selection
// indicator on top (not touchable). Only rows in sight have views; the delegate's views are handed back
// for reuse. A subclass may restyle or strip these in its own layoutSubviews after this class's.
class PickerView : public View {
public:
    static constexpr double kDefaultHeight = 216;    // the phone's picker height; see sizeThatFits
    static constexpr double kDefaultRowHeight = 32;  // when the delegate gives none
    static constexpr double kComponentSpacing = 4;   // between two components
    static constexpr double kTitleFontSize = 20;     // of the labels made for titles

    explicit PickerView(Rect frame = {});
    ~PickerView() override;

    PickerViewDataSource* dataSource() const { return dataSource_; }  // not owned
    void setDataSource(PickerViewDataSource* dataSource);
    PickerViewDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(PickerViewDelegate* delegate);

    // Asks the data source and delegate again (at the latest at the next layout or selectRow after a new
    // data source or delegate). Selected rows are kept, clamped to the new counts; a component that has
    // rows always has one selected (-1 when it has none).
    void reloadAllComponents();
    void reloadComponent(int component);

    int numberOfComponents() const { return static_cast<int>(wheels_.size()); }
    int numberOfRowsInComponent(int component) const;  // 0 for a component that does not exist
    Size rowSizeForComponent(int component) const;     // the component's width and row height

    // The row in the selection band at rest; during a drag or glide, the row before it until it settles.
    int selectedRowInComponent(int component) const;  // -1 without rows or component
    void selectRow(int row, int component, bool animated);

    // The view shown for a row while the row is in sight (null otherwise): the delegate's or a title label.
    View* viewForRow(int row, int component) const;
    // The scroll view of a component (its frame is the component's column), or null.
    ScrollView* componentView(int component) const;

    // Two thin lines around the selection band; hidden unless asked for, as on the phone.
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows);
    View* selectionIndicatorView() const { return indicator_.get(); }

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;  // the width asked for (320 when none), kDefaultHeight

private:
    class Wheel;
    friend class Wheel;

    void loadIfNeeded();
    void configureWheel(int component);
    void placeWheels();
    void wheelSettled(int component, int row);

    PickerViewDataSource* dataSource_ = nullptr;
    PickerViewDelegate* delegate_ = nullptr;
    std::vector<std::shared_ptr<Wheel>> wheels_;
    // Wheels of components that went away: kept until the next reload, since one may be settling (and
    // telling the delegate, which may reload) at the time.
    std::vector<std::shared_ptr<Wheel>> retiredWheels_;
    std::shared_ptr<View> indicator_;
    bool showsSelectionIndicator_ = false;
    bool needsReload_ = true;
};

}  // namespace platform
