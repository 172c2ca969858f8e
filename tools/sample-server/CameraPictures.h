#pragma once
#include "platform/core/Bytes.h"

#include <cstdint>
#include <string>

namespace sampleserver {

class SampleServer;
struct CityCamera;
struct EnforcementCamera;

// The pictures of the city's cameras: a road scene with the camera's name and the minute it shows,
// drawn when asked for, whose traffic is the city's live traffic at the camera in that minute; and a
// speed sign for each enforcement camera. Minutes are those of the city's live traffic.

enum class Shot {
    Newest,
    Second,     // a minute before the newest
    Third,      // two minutes before
    Thumbnail,  // the newest, small
};

// The JPEG of one shot of the camera whose newest picture is of `minute`.
platform::Bytes cameraSnapshot(const CityCamera& camera, Shot shot, std::int64_t minute);
// Its address: the picture's path under `baseUrl`, stamped with the minute the shot shows, so that
// every minute's picture has an address of its own that keeps showing that minute.
std::string snapshotUrl(const std::string& baseUrl, const CityCamera& camera, Shot shot, std::int64_t minute);

platform::Bytes enforcementPicture(const EnforcementCamera& camera);
std::string enforcementPictureUrl(const std::string& baseUrl, const EnforcementCamera& camera);

// Serves every shot of every camera, drawn when it is fetched for the minute its address is stamped
// with (the current minute without a recent stamp), and every enforcement picture.
void serveCameraPictures(SampleServer& server);

}  // namespace sampleserver
