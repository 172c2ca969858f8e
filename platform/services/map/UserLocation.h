#pragma once
#include "platform/services/Location.h"
#include "platform/services/map/Annotation.h"

#include <optional>
#include <string>

namespace platform {

// Where the user stands, in the map's coordinate system, as the map's location service and the map view
// report it; the map shows it as its own annotation, titled "我的位置" unless the app says otherwise.
class UserLocation : public Annotation {
public:
    static constexpr const char* kDefaultTitle = "我的位置";

    // The fix's coordinate; 0, 0 before the first fix.
    Coordinate2D coordinate() const override { return location_ ? location_->coordinate : Coordinate2D{}; }
    const std::optional<Location>& location() const { return location_; }
    void setLocation(std::optional<Location> location) { location_ = std::move(location); }
    // True while the position is being updated.
    bool isUpdating() const { return updating_; }
    void setUpdating(bool updating) { updating_ = updating; }

    std::string title() const override { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    std::string subtitle() const override { return subtitle_; }
    void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

private:
    std::optional<Location> location_;
    bool updating_ = false;
    std::string title_ = kDefaultTitle;
    std::string subtitle_;
};

}  // namespace platform
