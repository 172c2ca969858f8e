#pragma once
#include "platform/ui/draw/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A variable message sign and the picture of its current text.
class EtyVMS {
public:
    std::optional<std::string> imagepathfull;    // full picture of the sign's text
    std::optional<std::string> imagepathsimple;  // small picture
    std::optional<std::string> latitude;
    std::optional<std::string> longitude;
    std::optional<std::string> modified;  // time text of the picture
    std::optional<std::string> poiid;     // identity of a sign in the sign favourites and likes
    std::optional<std::string> poiname;
    std::optional<std::string> region;  // district name
    std::optional<std::string> roadname;
    std::shared_ptr<platform::Image> tempGetImg;  // picture last loaded by a sign screen
};

using EtyVMSList = std::vector<std::shared_ptr<EtyVMS>>;
