#pragma once

namespace sampleserver {

class SampleServer;

// The "pushorder" module: every road of the city is two subscribable links (its two halves), and
// each device id keeps its own orders. An order names a link, a push time "HH:MM" and a weekend flag
// "0" or "1"; adding answers the new "orderid", and edits and deletions find an order by that id.
void registerPushOrderHandlers(SampleServer& server);

}  // namespace sampleserver
