#pragma once

namespace sampleserver {

class SampleServer;

// The message signs of the city: the roads that carry them, the signs of one road, all signs. Each
// sign's board pictures (a black board with coloured text, full and small) show what the board says
// that minute, under an address of their own.
void registerSignHandlers(SampleServer& server);

}  // namespace sampleserver
