#pragma once
#include "model/EtyPicMapCoorRelation.h"
#include "platform/ui/view/Geometry.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class EtyEvent;

// From map positions to diagram pixels, through the reference points the application package holds
// for each diagram ("coor.txt"). A position is placed between the nearest reference points of two
// opposite quadrants around it; (0, 0) means it is not on the diagram.
class SimPicCoorMapping {
public:
    using Coords = std::vector<EtyPicMapCoorRelation>;
    using CoordsByPicture = std::map<std::string, Coords>;  // by the diagram's picID, in file order

    // The package's reference points; none when the file is missing or unreadable.
    static CoordsByPicture readCoords();
    // The same from a JSON text: an array of {"ID", "PicId", "PicX", "PicY", "mapX", "mapY"}.
    static CoordsByPicture readCoords(std::string_view jsonText);

    // Longitude x and latitude y in degrees, in single precision like the reference points.
    static platform::Point calPointWithX(float x, float y, const Coords& coords);
    static platform::Point calPointWithEvent(const EtyEvent& event, const Coords& coords);
    // The distance in degrees between two positions.
    static float getDisX1(float x1, float x2, float y1, float y2);

    // Whether a converted point lies on the diagram: both of its coordinates non-zero.
    static bool isOnPicture(platform::Point point) { return point.x != 0 && point.y != 0; }
};
