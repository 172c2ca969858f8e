#pragma once

namespace sampleserver {

class SampleServer;

// The favourite cameras, signs and diagrams of each device id: like adds an item (once), dislike
// removes it, fetch lists them in the order they were liked, each as the city's own record with
// pictures that fetch. Ids that are none of the city's can be liked but are left out of the list.
void registerFavouriteHandlers(SampleServer& server);

}  // namespace sampleserver
