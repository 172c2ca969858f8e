/*
 * Keeps all artwork in one list built on first use, so static families can register in any order.
 */
#include "tools/artwork/Artwork.h"

namespace artwork {

std::vector<Artwork>& allArtwork() {
    static std::vector<Artwork> all;
    return all;
}

ArtworkFamily::ArtworkFamily(std::initializer_list<Artwork> members) {
    allArtwork().insert(allArtwork().end(), members.begin(), members.end());
}

}  // namespace artwork
