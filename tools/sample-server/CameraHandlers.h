#pragma once

namespace sampleserver {

class SampleServer;

// The camera module of the city: roads and districts with cameras, the cameras of a road, of a
// district or of several roads, every camera, enforcement camera and ramp, the newest three pictures
// of a camera, and the pictures themselves.
void registerCameraHandlers(SampleServer& server);

}  // namespace sampleserver
