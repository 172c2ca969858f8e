#pragma once

namespace sampleserver {

class SampleServer;

// The "message" module's traffic messages, travel times, ticker and counts, and the drivers' shared
// congestion reports: each list answers whole, or one page of it when the request names a "page".
// The messages' pictures are served under "/pictures/".
void registerMessageHandlers(SampleServer& server);

}  // namespace sampleserver
