#pragma once
#include "platform/services/map/Annotation.h"

#include <string>

namespace platform {

// The plain annotation: a coordinate, a title and a subtitle set from outside. Subclass it to carry what
// the point stands for.
class PointAnnotation : public Annotation {
public:
    PointAnnotation() = default;
    explicit PointAnnotation(Coordinate2D coordinate, std::string title = {}, std::string subtitle = {})
        : coordinate_(coordinate), title_(std::move(title)), subtitle_(std::move(subtitle)) {}

    Coordinate2D coordinate() const override { return coordinate_; }
    void setCoordinate(Coordinate2D coordinate) { coordinate_ = coordinate; }
    std::string title() const override { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    std::string subtitle() const override { return subtitle_; }
    void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

private:
    Coordinate2D coordinate_;
    std::string title_;
    std::string subtitle_;
};

}  // namespace platform
