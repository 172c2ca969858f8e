#pragma once
#include "platform/ui/view/View.h"

#include <memory>

namespace platform {
class ActivityIndicatorView;
class Label;
}  // namespace platform

// The cover of a picture view while its picture loads or after it failed: black, with a spinner in
// the middle or the text "加载失败" in white.
class ImageBusyLayer : public platform::View {
public:
    ImageBusyLayer(platform::Rect bounds, double errorFontSize);

    void showBusy(bool hideError);  // shown, spinning
    void showDone();                // hidden, still
    void showError();               // shown, still, with the error text

    platform::ActivityIndicatorView& activityProccessingView() const { return *spinner_; }
    platform::Label& lbError() const { return *lbError_; }

private:
    std::shared_ptr<platform::ActivityIndicatorView> spinner_;
    std::shared_ptr<platform::Label> lbError_;
};
