#pragma once
#include "platform/ui/view/Color.h"
#include "platform/ui/view/View.h"

namespace platform {

// The phone's values.
enum class ActivityIndicatorStyle { WhiteLarge = 0, White = 1, Gray = 2 };

// The spinning busy sign: a ring of spokes whose brightest spoke goes round once a second while it
// animates. By default it is hidden whenever it is stopped, a new one included.
class ActivityIndicatorView : public View {
public:
    static constexpr int kSpokeCount = 12;

    // Sized for the style (37 points square for the large one, 20 for the others), at the origin.
    explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);
    ActivityIndicatorView(Rect frame, ActivityIndicatorStyle style);

    ActivityIndicatorStyle style() const { return style_; }
    void setStyle(ActivityIndicatorStyle style) { style_ = style; }  // keeps the frame
    Color color() const;                                             // of the spokes, from the style

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    // The brightest spoke now, 0 at twelve o'clock going clockwise; 0 while stopped.
    int leadingSpoke() const;
    Size sizeThatFits(Size) const override;
    // Twelve spokes round the centre, the leading one brightest and those behind it fading.
    void drawContent(cairo_t* context) const override;

private:
    ActivityIndicatorStyle style_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    double startTime_ = 0;
};

}  // namespace platform
