/*
 * Finds a view's tap recogniser by its type among the view's gesture recognisers, adds one if
 * there is none, and swaps the block it holds. The recogniser's own action looks that block up at
 * each tap, so a replacement takes effect without registering anything again.
 */
#include "platform/ui/touch/TapActionRecognizer.h"

#include "platform/ui/view/View.h"

#include <memory>

namespace platform {

namespace {

TapActionRecognizer* existingRecognizer(const View& view) {
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (auto* found = dynamic_cast<TapActionRecognizer*>(recognizer.get())) return found;
    }
    return nullptr;
}

}  // namespace

TapActionRecognizer::TapActionRecognizer()
    : TapGestureRecognizer([this](GestureRecognizer& recognizer) {
          const auto block = block_;  // the block may set the view's next action
          if (block) block(&recognizer);
      }) {}

void TapActionRecognizer::setAction(View& view, Block block) {
    view.setUserInteractionEnabled(true);
    TapActionRecognizer* recognizer = existingRecognizer(view);
    if (!recognizer) {
        auto made = std::make_shared<TapActionRecognizer>();
        // Taken before the move below, which leaves made empty.
        recognizer = made.get();
        view.addGestureRecognizer(std::move(made));
    }
    recognizer->block_ = std::move(block);
}

void TapActionRecognizer::setPlainAction(View& view, std::function<void()> block) {
    // The wrapper is itself a non-empty block, so action() returns something callable even when
    // the block passed here was empty.
    setAction(view, [block = std::move(block)](GestureRecognizer*) {
        if (block) block();
    });
}

TapActionRecognizer::Block TapActionRecognizer::action(const View& view) {
    const TapActionRecognizer* recognizer = existingRecognizer(view);
    return recognizer ? recognizer->block_ : Block();
}

}  // namespace platform
