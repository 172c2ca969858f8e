#pragma once
#include "platform/core/Bytes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sampleserver {

class SampleServer;
struct CityDiagram;

// The grey source pictures that the diagram list points at: PNGs whose roads are exactly the grey
// (194, 194, 194) a device flood-fills from its link seeds, on a light ground. A diagram of the city
// draws its roads with every link a grey area of its own; any other id gets a grid of roads that
// lies where the id puts it, so two such pictures differ.
std::string diagramPicturePath(std::string_view diagramId);  // "/pictures/diagram-<id>.png"
platform::Bytes diagramPicture(std::string_view diagramId);
// Serves the diagram's picture at its path and gives its full URL.
std::string serveDiagramPicture(SampleServer& server, std::string_view diagramId);

// The server-made picture of a city diagram for the gallery: its links coloured by the live traffic
// of that minute, with the time on it. JPEG; the thumbnail a third of the size.
platform::Bytes galleryPicture(const CityDiagram& diagram, std::int64_t minute, bool thumbnail);

}  // namespace sampleserver
