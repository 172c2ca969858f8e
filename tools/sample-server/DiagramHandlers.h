#pragma once
#include "platform/core/Json.h"

#include <cstdint>

namespace sampleserver {

class SampleServer;
struct CityDiagram;

// The city's schematic diagrams: the diagram list with its grey source pictures, the link markers,
// the camera spots, the live state of every link (new every minute), and the gallery of pictures the
// server colours itself, a new picture address every minute.
void registerDiagramHandlers(SampleServer& server);

// One diagram as the gallery carries it in `minute`; its two pictures are served from now on.
platform::Json galleryRecord(SampleServer& server, const CityDiagram& diagram, std::int64_t minute);

}  // namespace sampleserver
