/*
 * Lets a tapped picture grow into an enlarged copy on an overlay window, and shrink back when the
 * overlay is tapped. Each picture carries its own ExpandFocusState, with the window, copy, caption
 * and flags, as an associated object. A tap passes through ImgViewTapClick to expand, and
 * expandAnimationEnd then lets WinTapClick start unexpand. The isExpandAnimating and beenExpanded
 * flags admit one movement at a time, and the tap handlers hold the picture weakly, so a tap after
 * it has gone does nothing.
 */
#include "ui/ViewExpandFocus.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/touch/TapGestureRecognizer.h"
#include "platform/ui/view/Window.h"

#include <memory>

using namespace platform;

namespace {

constexpr double kCopyAlphaAtRest = 0.9;
constexpr double kCaptionGap = 4;
const Color kOverlayColor{0.1, 0.1, 0.1, 1};

const int kStateKey = 0;  // its address keys the state on each picture

// Owned by the picture, and shared by running animations and posted calls, so that the window and
// its contents last until those finish even if the picture goes first.
struct ExpandFocusState {
    std::shared_ptr<Window> overlayWindow = std::make_shared<Window>();
    std::shared_ptr<ImageView> expandedImgView = std::make_shared<ImageView>();
    std::shared_ptr<Label> titleLabel = std::make_shared<Label>();
    std::string tiptitle;
    Size targetExpandSize;
    bool beenExpanded = false;
    bool isExpandAnimating = false;
    bool enabled = true;
    ExpandFocusBlocks blocks;

    ExpandFocusState() {
        overlayWindow->setBackgroundColor(Color::clear());
        overlayWindow->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        titleLabel->setFont(Font::boldSystemFont(18));
        titleLabel->setTextColor({1, 1, 1, 1});
        titleLabel->setBackgroundColor(Color::clear());
        titleLabel->setAlpha(0);
        titleLabel->setHidden(true);
    }
};

// The raw pointer stays good while the picture keeps its state, as the association holds a
// reference; null means that no state was made.
ExpandFocusState* stateOf(const ImageView& view) {
    return view.associatedObject<ExpandFocusState>(&kStateKey).get();
}

ExpandFocusState& makeState(ImageView& view) {
    if (!stateOf(view)) view.setAssociatedObject(&kStateKey, std::make_shared<ExpandFocusState>());
    return *stateOf(view);
}

void run(const std::function<void()>& block) {
    if (block) block();
}

// The picture's bounds where they are now on the screen, in the overlay's coordinates.
Rect placeOnOverlay(const ImageView& view, const ExpandFocusState& state) {
    Rect rect = view.convertRectToView(view.bounds(), nullptr);
    // Only the origin is mapped between the windows; the size is carried over unchanged. For a
    // picture in no window this step is left out.
    if (const Window* home = view.window()) rect.origin = home->convertPointToScreen(rect.origin);
    rect.origin = state.overlayWindow->convertPointFromScreen(rect.origin);
    return rect;
}

Size captionSize(const ExpandFocusState& state) {
    return state.tiptitle.empty() ? Size{} : state.titleLabel->sizeThatFits({});
}

// A picture 80 wide at x 100 with its bottom at 200, and a caption 60 wide, give x 110 and y 204.
Rect captionUnder(const Rect& picture, Size caption) {
    return Rect::make(picture.midX() - caption.width / 2, picture.maxY() + kCaptionGap, caption.width,
                      caption.height);
}

void expandAnimationEnd(ExpandFocusState& state) {
    // The flags change before the block runs, so a block that asks beenExpanded gets the new
    // answer.
    state.beenExpanded = true;
    state.isExpandAnimating = false;
    run(state.blocks.ExpandCompletedBlockAction);
}

void unexpandAnimationEnd(const std::shared_ptr<ExpandFocusState>& state) {
    state->beenExpanded = false;
    state->isExpandAnimating = false;
    // Hiding is left to a posted call on the main loop, and the completed block runs only after
    // the window has been taken away.
    RunLoop::main().post([state] {
        state->overlayWindow->setHidden(true);
        state->titleLabel->setHidden(true);
        state->overlayWindow->removeFromSuperview();
        run(state->blocks.unExpandCompletedBlockAction);
    });
}

void expand(const ImageView& view, const std::shared_ptr<ExpandFocusState>& state) {
    const Rect picture = placeOnOverlay(view, *state);
    state->expandedImgView->setFrame(picture);
    state->expandedImgView->setAlpha(kCopyAlphaAtRest);
    const Size caption = captionSize(*state);
    const Size screen = state->overlayWindow->bounds().size;
    const Size target = state->targetExpandSize;
    state->titleLabel->setFrame(captionUnder(picture, caption));
    state->overlayWindow->setHidden(false);
    state->titleLabel->setHidden(false);
    run(state->blocks.willExpandBlockAction);
    // The first block refers to locals of this function, so it has to run before animate returns;
    // the completion holds its own share of the state.
    ViewAnimation::animate(
        kExpandFocusDuration, 0, AnimationOptionCurveEaseInOut,
        [&] {
            state->expandedImgView->setAlpha(1);
            // With an overlay of 400 by 800, a 300 by 300 target lands at (50, 250), and the
            // caption's top comes at (800 + 300) / 2 + 4 = 554.
            state->expandedImgView->setFrame(Rect::make((screen.width - target.width) / 2,
                                                        (screen.height - target.height) / 2, target.width,
                                                        target.height));
            state->titleLabel->setAlpha(1);
            state->titleLabel->setFrame(Rect::make((screen.width - caption.width) / 2,
                                                   (screen.height + target.height) / 2 + kCaptionGap,
                                                   caption.width, caption.height));
            state->overlayWindow->setBackgroundColor(kOverlayColor);
        },
        [state](bool) { expandAnimationEnd(*state); });
}

void unexpand(const ImageView& view, const std::shared_ptr<ExpandFocusState>& state) {
    // Measured again, since the picture may have moved or been resized while the copy was up.
    const Rect picture = placeOnOverlay(view, *state);
    const Size caption = captionSize(*state);
    run(state->blocks.willUnExpandBlockAction);
    ViewAnimation::animate(
        kExpandFocusDuration, 0, AnimationOptionCurveEaseInOut,
        [&] {
            state->expandedImgView->setAlpha(kCopyAlphaAtRest);
            state->expandedImgView->setFrame(picture);
            state->titleLabel->setAlpha(0);
            state->titleLabel->setFrame(captionUnder(picture, caption));
            state->overlayWindow->setBackgroundColor(Color::clear());
        },
        [state](bool) { unexpandAnimationEnd(state); });
}

std::shared_ptr<ExpandFocusState> sharedStateOf(const std::weak_ptr<View>& weak) {
    const auto view = weak.lock();
    return view ? view->associatedObject<ExpandFocusState>(&kStateKey) : nullptr;
}

void ImgViewTapClick(const std::weak_ptr<View>& weak) {
    const auto view = std::static_pointer_cast<ImageView>(weak.lock());
    const auto state = sharedStateOf(weak);
    // If the picture has gone, state is null too and the test stops before view is used. The
    // enabled flag is asked only here, so a copy already expanded can still be closed after
    // disabling.
    if (!state || state->isExpandAnimating || state->beenExpanded || !view->image() || !state->enabled)
        return;
    state->expandedImgView->setImage(view->image());
    // Raised before the posted call, so a second tap arriving in between is turned away.
    state->isExpandAnimating = true;
    RunLoop::main().post([weak, state] {
        // The picture may have gone before the next pass of the loop; then there is nothing to grow from.
        if (const auto picture = std::static_pointer_cast<ImageView>(weak.lock()))
            expand(*picture, state);
        else
            state->isExpandAnimating = false;
    });
}

void WinTapClick(const std::weak_ptr<View>& weak) {
    const auto view = std::static_pointer_cast<ImageView>(weak.lock());
    const auto state = sharedStateOf(weak);
    if (!state || !state->beenExpanded || state->isExpandAnimating) return;
    state->isExpandAnimating = true;
    unexpand(*view, state);
}

}  // namespace

void addClickExpandFocusEffectWithTitle(ImageView& view, std::optional<std::string> title, Size size,
                                        ExpandFocusBlocks blocks) {
    ExpandFocusState& state = makeState(view);
    state.blocks = std::move(blocks);
    // The picture must be held by a shared_ptr; otherwise this pointer is empty and taps do
    // nothing. A strong pointer would make the picture keep itself alive through its own
    // recogniser.
    const std::weak_ptr<View> weak = view.weak_from_this();
    view.setUserInteractionEnabled(true);
    view.addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) { ImgViewTapClick(weak); }));
    state.targetExpandSize = size;
    state.beenExpanded = false;
    state.isExpandAnimating = false;
    state.overlayWindow->addSubview(state.expandedImgView);
    // On a first call without a title the label stays off the overlay, and captionSize answers
    // zero for the empty tiptitle.
    if (title) {
        state.tiptitle = *title;
        state.overlayWindow->addSubview(state.titleLabel);
        state.titleLabel->setText(*title);
    }
    state.overlayWindow->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) { WinTapClick(weak); }));
}

void addClickExpandFocusEffect(ImageView& view) {
    addClickExpandFocusEffectWithTitle(view, std::nullopt);
}

void setExpandEnable(ImageView& view, bool enable) {
    // May come before the effect is added: the state is made here if needed, and adding the effect
    // leaves the enabled flag as it is.
    makeState(view).enabled = enable;
}

bool getEnable(const ImageView& view) {
    const ExpandFocusState* state = stateOf(view);
    return !state || state->enabled;
}

bool beenExpanded(const ImageView& view) {
    const ExpandFocusState* state = stateOf(view);
    return state && state->beenExpanded;
}

bool isExpandAnimating(const ImageView& view) {
    const ExpandFocusState* state = stateOf(view);
    return state && state->isExpandAnimating;
}

// Null until the effect or an enable setting has made the state, which keeps ownership of the
// window.
Window* expandOverlayWindow(const ImageView& view) {
    const ExpandFocusState* state = stateOf(view);
    return state ? state->overlayWindow.get() : nullptr;
}

ImageView* expandedImgView(const ImageView& view) {
    const ExpandFocusState* state = stateOf(view);
    return state ? state->expandedImgView.get() : nullptr;
}

Label* expandTitleLabel(const ImageView& view) {
    const ExpandFocusState* state = stateOf(view);
    return state ? state->titleLabel.get() : nullptr;
}
