#pragma once
#include "cameras/PictureTileGrid.h"

#include <string>

class EtyCCTV;

// The caption under a camera's picture in the snapshot grids that name the road (one road's cameras,
// the near-by cameras, a route's cameras): the road name over the camera name, bold, two lines.
namespace CameraTileCaption {

std::string textOf(const EtyCCTV& camera);
PictureTileGrid::CaptionStyle style();

}  // namespace CameraTileCaption
