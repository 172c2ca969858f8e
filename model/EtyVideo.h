#pragma once
#include <optional>
#include <string>

// A road video.
class EtyVideo {
public:
    std::optional<std::string> videoID;
    std::optional<std::string> videoName;
    std::optional<std::string> videoPath;  // video address
    std::optional<std::string> x;          // longitude in degrees
    std::optional<std::string> y;          // latitude in degrees
};
