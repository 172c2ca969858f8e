#pragma once

namespace sampleserver {

class SampleServer;

// The "device" module: each "deviceuid" gets a "totaldeviceid" of its own, the same one every time
// it registers while the server runs; push registrations are acknowledged.
void registerDeviceHandlers(SampleServer& server);

}  // namespace sampleserver
