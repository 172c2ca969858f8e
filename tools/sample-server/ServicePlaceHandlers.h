#pragma once

namespace sampleserver {

class SampleServer;

// The service places of the "poi" module (brigades and their squadrons, quick-claim points, car
// parks, hospitals, inspection stations, vehicle offices), the convenience points of the four kinds
// 401 to 404 (any other kind has none), and the captcha and towed-vehicle query of "tuoche".
void registerServicePlaceHandlers(SampleServer& server);

}  // namespace sampleserver
