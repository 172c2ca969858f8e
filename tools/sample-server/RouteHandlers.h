#pragma once

namespace sampleserver {

class SampleServer;

// The "userroute" module: each device id keeps named routes of ordered cameras for the run of the
// server (add, rewrite, delete, list, the cameras of one), and everybody can read the demonstration
// route, whose id is "1".
void registerRouteHandlers(SampleServer& server);

}  // namespace sampleserver
