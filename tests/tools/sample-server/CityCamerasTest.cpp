/*
 * Checks the sample city's cameras against its roads, then the pictures drawn for one camera
 * against the minute they show. The picture test reads the current minute once and passes it to
 * each call, so a minute turning midway cannot change what it compares. Pictures are compared as
 * encoded bytes first and decoded after that for their widths.
 */
#include "platform/ui/draw/Image.h"
#include "tools/sample-server/CameraPictures.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityTraffic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

using namespace sampleserver;

TEST(CityCameras, StandAlongEveryRoadWithUniqueIdsAndNames) {
    const CityCameras& city = cityCameras();
    EXPECT_GT(city.cameras.size(), 120u);
    std::set<std::string> ids, names;
    for (const CityCamera& camera : city.cameras) {
        EXPECT_TRUE(ids.insert(camera.id).second) << camera.id;
        EXPECT_TRUE(names.insert(camera.name).second) << camera.name;
        EXPECT_LT(distanceToRoad(camera.point, *camera.road), 1.0) << camera.name;
        // Compares addresses: the lookup must hand back the element in the city's own list, not an
        // equal copy.
        EXPECT_EQ(city.camera(camera.id), &camera);
    }
    for (const CityRoad& road : cityMap().roads) EXPECT_GE(city.onRoad(road.name).size(), 4u) << road.name;
    for (const EnforcementCamera& camera : city.enforcement)
        EXPECT_LT(distanceToRoad(camera.point, *camera.road), 1.0) << camera.name;
    EXPECT_FALSE(city.ramps.empty());
    EXPECT_EQ(city.camera("no such camera"), nullptr);
}

TEST(CameraPictures, ShowTheMinuteSoTheNextMinuteIsANewPicture) {
    const CityCamera& camera = cityCameras().cameras.front();
    const std::int64_t minute = currentMinute();
    const platform::Bytes now = cameraSnapshot(camera, Shot::Newest, minute);
    EXPECT_EQ(cameraSnapshot(camera, Shot::Newest, minute), now);
    EXPECT_NE(cameraSnapshot(camera, Shot::Newest, minute + 1), now);
    EXPECT_EQ(cameraSnapshot(camera, Shot::Second, minute + 1), now);  // a minute later it is the second
    EXPECT_NE(snapshotUrl("", camera, Shot::Newest, minute),
              snapshotUrl("", camera, Shot::Newest, minute + 1));

    const auto full = platform::Image::decode(now);
    const auto thumbnail = platform::Image::decode(cameraSnapshot(camera, Shot::Thumbnail, minute));
    ASSERT_NE(full, nullptr);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(full->width(), 352);
    EXPECT_EQ(thumbnail->width(), 176);
    // With CAMERA_PICTURE_OUT set to a file path, the full picture is written there as PNG for a
    // person to look at. No check depends on it; a picture that gives no PNG data leaves an empty
    // file.
    if (const char* out = std::getenv("CAMERA_PICTURE_OUT")) {
        const auto png = full->pngData().value_or(platform::Bytes{});
        std::ofstream(out, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
}
