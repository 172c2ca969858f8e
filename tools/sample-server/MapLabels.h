#pragma once
#include "tools/sample-server/MapProjection.h"

#include <array>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace sampleserver {

// What a label names; the tiles give each kind its ink.
enum class MapLabelKind { City, Square, District, Water, Park, Road };

// One name printed on the base map, in pixels of its zoom level, turned by `angle` about its centre.
struct MapLabel {
    MapLabelKind kind = MapLabelKind::Road;
    std::string text;
    TilePixel centre{};
    double size = 12;
    bool bold = false;
    double angle = 0;
    double width = 0;  // the text's measured extent, unturned
    double height = 0;

    // Whether the two labels' boxes, each grown by the room a label keeps around it, meet.
    bool overlaps(const MapLabel& other) const;
    // The corners of the box its text fills, in order around it.
    std::array<TilePixel, 4> corners() const;
};

// The labels of a zoom level, placed once for the whole level so every tile and its neighbours agree:
// by importance (the city and its districts before water, parks and roads), each at the first of its
// places that meets no label kept before it and crosses no other road; a place's name, where every
// place crosses a road, at the first that meets no label. None covers the city's centre. A label
// that would overprint another or a road's name that would cross another road wherever it goes is
// dropped.
const std::vector<MapLabel>& placedMapLabels(int zoom);

// The label's text laid out in the tiles' font, for measuring and drawing; the caller releases it.
PangoLayout* mapLabelLayout(cairo_t* cairo, const MapLabel& label);

}  // namespace sampleserver
