#pragma once

namespace sampleserver {

class SampleServer;

// The favourite cameras, signs and diagrams of each device id: like adds an item (once), dislike
// removes it, fetch lists them in the order they were liked.
void registerFavouriteHandlers(SampleServer& server);

}  // namespace sampleserver
