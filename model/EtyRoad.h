#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A road that has cameras, and the general row record of the camera screens' road lists.
class EtyRoad {
public:
    static std::shared_ptr<EtyRoad> createNew(std::optional<std::string> roadName);

    // Ids of the pseudo rows the camera screens put at the head of their road lists.
    static constexpr const char* kNearbyRowID = "-1";  // among them "附近快拍"
    static constexpr const char* kPickedRowID = "-2";  // the route editor's "选定"
    // Row kinds of the camera play-mode list, kept in tempMarkType.
    static constexpr const char* kMarkNear = "Near";
    static constexpr const char* kMarkRoad = "Road";
    static constexpr const char* kMarkRoute = "Route";
    static constexpr const char* kMarkAddRoute = "AddRoute";

    std::optional<std::string> roadName;  // or the title of a pseudo row
    std::optional<std::string> roadID;   // a pseudo-row id or a saved route's id; the road list leaves it out
    std::optional<std::string> cctvNum;  // number of cameras; empty for the near-by pseudo road
    std::optional<std::string> tempMarkType;  // row kind, set by the screen that lists it
};

using EtyRoadList = std::vector<std::shared_ptr<EtyRoad>>;
