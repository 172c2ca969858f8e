#pragma once
#include "platform/core/Bytes.h"

#include <string>
#include <string_view>

namespace sampleserver {

class SampleServer;

// The grey source pictures that the diagram list points at. Each is a PNG of darker roads on a
// light ground; the roads lie where the diagram's id puts them, so two diagrams differ.
std::string diagramPicturePath(std::string_view diagramId);  // "/pictures/diagram-<id>.png"
platform::Bytes diagramPicture(std::string_view diagramId);
// Serves the diagram's picture at its path and gives its full URL.
std::string serveDiagramPicture(SampleServer& server, std::string_view diagramId);

}  // namespace sampleserver
