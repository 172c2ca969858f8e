#pragma once

namespace sampleserver {

class SampleServer;

// What lies near a position ("lat", "lng"), nearest first and within "around" metres where the
// request gives a range: cameras (a page of them, or the twelve nearest, with or without the two
// earlier pictures), roads with cameras, the ten nearest traffic events and a page of enforcement
// cameras.
void registerNearbyHandlers(SampleServer& server);

}  // namespace sampleserver
