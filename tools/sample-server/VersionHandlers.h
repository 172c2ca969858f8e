#pragma once

namespace sampleserver {

class SampleServer;

// The versions of the offline data sets. They stay the same for as long as the data behind them,
// whatever port the server listens on, so a device that has a data set never fetches it again: the
// sets served from fixed tables carry fixed versions, the diagram sets a fingerprint of the diagrams.
void registerVersionHandlers(SampleServer& server);

}  // namespace sampleserver
