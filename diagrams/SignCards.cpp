/*
 * Gives a grid its card look and turns a sign list into tiles in the same order, so a tile's index
 * also finds its sign.
 */
#include "diagrams/SignCards.h"

#include "cameras/VerticalScreenfulGrid.h"

namespace signcards {

void useCards(VerticalScreenfulGrid& grid) {
    grid.tilesOnCards = true;
    grid.captionStyle.height = 16;
    grid.captionStyle.colour = platform::Color::white(0, 1);
}

void layOut(VerticalScreenfulGrid& grid, const EtyVMSList& signs) {
    std::vector<PictureTileGrid::Tile> tiles;
    for (const auto& sign : signs) tiles.push_back({sign->poiname, sign->imagepathfull});
    grid.layOut(tiles);
}

}  // namespace signcards
