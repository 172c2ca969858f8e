#pragma once
#include "platform/ui/text/TextRange.h"

#include <string>

namespace platform {

class TextView;

// The questions a text view asks and the news it tells while it is edited; every question answers yes
// unless overridden.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;

    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    // Asked before every typed edit, Return ("\n") included; the range is in the view's current text.
    virtual bool textViewShouldChangeTextInRange(TextView&, TextRange /*range*/,
                                                 const std::string& /*replacement*/) {
        return true;
    }
    // After a typed edit was applied (not after setText).
    virtual void textViewDidChange(TextView&) {}
};

}  // namespace platform
