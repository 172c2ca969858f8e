#pragma once
#include <optional>
#include <string>

// The newest application version that the server offers.
class EtyGlobalVersonData {
public:
    std::optional<std::string> appversion;    // numbers joined by dots
    std::optional<std::string> downloadlink;  // opened to update
    std::optional<std::string> updesc;        // description of the update
};
