#pragma once
#include <optional>
#include <string>

// A road that has message signs.
class EtyVMSRoad {
public:
    std::optional<std::string> boardnum;  // number of signs on the road
    std::optional<std::string> roadname;  // the request for the road's signs sends it back
};
