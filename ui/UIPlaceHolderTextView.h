#pragma once
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextView.h"

#include <memory>
#include <string>

// A text view that shows a grey prompt while its text is empty.
class UIPlaceHolderTextView : public platform::TextView {
public:
    static constexpr int kPlaceholderTag = 999;
    static constexpr const char* kFeedbackPrompt = "请输入反馈意见，我们将为您不断改进。";

    explicit UIPlaceHolderTextView(platform::Rect frame = {});
    ~UIPlaceHolderTextView() override;

    // From an interface file: the feedback form's prompt.
    void awakeFromNib() override;

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);  // shown from the next layout
    platform::Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(platform::Color color);

    // The text, then the prompt shown or hidden for it.
    void setText(std::string text);
    void textChanged();

    // Makes the prompt label on first need and fits it to the prompt.
    void layoutSubviews() override;

private:
    std::string placeholder_;
    platform::Color placeholderColor_ = platform::Color::white(0.67, 1);
    std::shared_ptr<platform::Label> placeHolderLabel_;
};
