#include "cameras/CameraTileCaption.h"

#include "model/EtyCCTV.h"

namespace CameraTileCaption {

std::string textOf(const EtyCCTV& camera) {
    return camera.roadName.value_or("") + "\n" + camera.cctvName.value_or("");
}

// Two lines of 13-point text need 34 points; the box keeps a little air around them.
PictureTileGrid::CaptionStyle style() {
    return {.font = platform::Font::boldSystemFont(13), .height = 40, .lines = 2};
}

}  // namespace CameraTileCaption
