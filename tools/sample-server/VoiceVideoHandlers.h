#pragma once

namespace sampleserver {

class SampleServer;

// Searching by a spoken or typed "keyword" (a road name without its last "路", or a whole
// sentence that names a road): the cameras it finds grouped by road, and per road the diagrams that
// show it and the messages about it. Also the road videos and the pages that play them.
void registerVoiceVideoHandlers(SampleServer& server);

}  // namespace sampleserver
