#pragma once
#include "cameras/HorizontalTilePager.h"

// One picture a page, filling the page under a 1-point line, the content a point wider than the pages
// so the strip can always be pulled past its ends. The route camera picker's strip.
class PictureStrip : public HorizontalTilePager {
public:
    explicit PictureStrip(std::shared_ptr<platform::ScrollView> scrollView);

    // A large picture a page wide: whole on black, in a thin light frame.
    static void styleLargePicture(ImageUrlView& picture);

private:
    platform::Rect tileFrame(int index) const override;
    void sizeContent(int count) override;
};
