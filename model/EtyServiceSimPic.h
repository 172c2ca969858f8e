#pragma once
#include "platform/ui/draw/Image.h"

#include <memory>
#include <optional>
#include <string>

// A diagram picture of the server gallery.
class EtyServiceSimPic {
public:
    std::optional<std::string> imageid;  // identity of a diagram in the diagram favourites and likes
    std::optional<std::string> imagename;
    std::optional<std::string> imagepath;         // full picture
    std::optional<std::string> imagesmallpath;    // thumbnail
    std::optional<std::string> modified;          // time text of the picture
    std::shared_ptr<platform::Image> tempGetImg;  // picture last loaded by a gallery screen
};
