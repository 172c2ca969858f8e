#pragma once
#include "model/EtyVMS.h"

#include <vector>

class VerticalScreenfulGrid;

// The sign grids show each board on a white card with its name in black under it.
namespace signcards {

void useCards(VerticalScreenfulGrid& grid);
// Lays the signs out as tiles of the grid, named and pictured from their boards.
void layOut(VerticalScreenfulGrid& grid, const EtyVMSList& signs);

}  // namespace signcards
