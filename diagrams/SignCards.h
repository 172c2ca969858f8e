#pragma once
#include "model/EtyVMS.h"

#include <vector>

class VerticalScreenfulGrid;

// The sign grids show each board on a white card with its name in black under it.
namespace signcards {

// A board's tile: its card, 4 points larger all round, is as wide as a camera grid's tile and so keeps
// the grids' margin from the screen's edges.
inline constexpr float kTileWidth = 140;

void useCards(VerticalScreenfulGrid& grid);
// Lays the signs out as tiles of the grid, named and pictured from their boards.
void layOut(VerticalScreenfulGrid& grid, const EtyVMSList& signs);

}  // namespace signcards
