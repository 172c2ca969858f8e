#pragma once

namespace platform {

class PickerView;

// What a wheel picker asks the screen that fills it: how many wheels (components) side by side, and how
// many rows each one has. Counts below zero count as zero.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;

    virtual int numberOfComponentsInPickerView(PickerView&) = 0;
    virtual int numberOfRowsInComponent(PickerView&, int component) = 0;
};

}  // namespace platform
