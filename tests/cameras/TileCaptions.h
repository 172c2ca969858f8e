#pragma once
#include "cameras/CameraTileCaption.h"
#include "model/EtyCCTV.h"
#include "platform/ui/controls/Label.h"
#include "tests/support/ViewSearch.h"
#include "ui/ImageUrlView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace camerastest {

// Every tile with a view (those on screen and beside it) names its camera's road over the camera, in the
// grids' one caption style, with both lines in its box and on no other tile.
inline void expectRoadAndCameraCaptions(const PictureTileGrid& grid, const EtyCCTVList& cameras) {
    ASSERT_EQ(size_t(grid.tileCount()), cameras.size());
    ASSERT_FALSE(grid.tilesInView().empty());
    std::vector<std::shared_ptr<ImageUrlView>> tiles;
    for (int i = 0; i < grid.tileCount(); ++i) tiles.push_back(grid.tileView(i));
    const auto style = CameraTileCaption::style();
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) continue;
        const auto* caption = testsupport::subviewOfType<platform::Label>(*tiles[i]);
        ASSERT_NE(caption, nullptr) << i;
        const EtyCCTV& camera = *cameras[i];
        EXPECT_EQ(caption->text(), camera.roadName.value_or("") + "\n" + camera.cctvName.value_or("")) << i;
        EXPECT_EQ(caption->font(), style.font) << i;
        EXPECT_EQ(caption->numberOfLines(), style.lines) << i;
        const platform::Rect text = caption->textRect();
        EXPECT_GE(text.minY(), 0) << i;
        EXPECT_LE(text.maxY(), caption->bounds().height()) << i;
        const platform::Rect shown = caption->convertRectToView(text, tiles[i]->superview());
        for (const auto& other : tiles) {
            if (other && other != tiles[i]) {
                EXPECT_FALSE(other->frame().intersects(shown)) << i;
            }
        }
    }
}

}  // namespace camerastest
