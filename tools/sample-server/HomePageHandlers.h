#pragma once

namespace sampleserver {

class SampleServer;

// What the app asks for as it starts: the launch picture's address, the weather at the device's
// position, the newest version of the app, and the outside traffic-text service's GET
// "/GetTrafficText/getTrafficText" (tests point that service's address at this server too).
void registerHomePageHandlers(SampleServer& server);

}  // namespace sampleserver
