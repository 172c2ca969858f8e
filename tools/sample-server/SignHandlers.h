#pragma once
#include "platform/core/Json.h"

#include <cstdint>

namespace sampleserver {

class SampleServer;
struct CitySign;

// The message signs of the city: the roads that carry them, the signs of one road, all signs. Each
// sign's board pictures (a black board with coloured text, full and small) show what the board says
// that minute, under an address of their own.
void registerSignHandlers(SampleServer& server);

// One sign as the sign lists carry it in `minute`; its board pictures are served from now on.
platform::Json signRecord(SampleServer& server, const CitySign& sign, std::int64_t minute);

}  // namespace sampleserver
