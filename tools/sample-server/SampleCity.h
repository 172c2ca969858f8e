#pragma once

namespace sampleserver {

class SampleServer;

// Registers every handler of the sample city on the server. Each call starts the city afresh: the
// devices it has registered and their favourites are forgotten.
void registerSampleCity(SampleServer& server);

}  // namespace sampleserver
