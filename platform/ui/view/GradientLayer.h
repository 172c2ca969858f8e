#pragma once
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Layer.h"

#include <vector>

namespace platform {

// A layer filled with a top-to-bottom blend of colours (each with its own alpha).
class GradientLayer : public Layer {
public:
    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    // Where each colour sits, from 0 at the top to 1 at the bottom; empty spreads the colours evenly.
    const std::vector<double>& locations() const { return locations_; }
    void setLocations(std::vector<double> locations) { locations_ = std::move(locations); }

private:
    std::vector<Color> colors_;
    std::vector<double> locations_;
};

}  // namespace platform
