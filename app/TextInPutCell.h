/*
 * A table cell around one text view with a placeholder, filled in by a registered layout builder
 * and read through getText().
 */
#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>
#include <string>

class UIPlaceHolderTextView;

// The suggestion row of the feedback form.
class TextInPutCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "TextInPutCell";
    static constexpr double kHeight = 105;

    TextInPutCell() : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    static std::shared_ptr<TextInPutCell> inits();
    void awakeFromNib() override;
    const std::string& getText() const;

    // Empty after plain construction; the layout builder sets it, and awakeFromNib and getText
    // need it set.
    std::shared_ptr<UIPlaceHolderTextView> textLabelWithPlaceHold;
};
