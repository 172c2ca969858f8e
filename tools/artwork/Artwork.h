#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace artwork {

// One named image of the application package: its size in points and the code that draws it into a
// context already scaled to points, with (0, 0) at the top left.
struct Artwork {
    std::string name;
    double width = 0;
    double height = 0;
    std::function<void(cairo_t*, double width, double height)> draw;
};

// Every family file adds its images through one static ArtworkFamily; the program draws them all.
std::vector<Artwork>& allArtwork();

struct ArtworkFamily {
    ArtworkFamily(std::initializer_list<Artwork> members);
};

}  // namespace artwork
