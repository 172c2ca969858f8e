#pragma once

namespace sampleserver {

class SampleServer;

// The city's schematic diagrams: the diagram list with its grey source pictures, the link markers,
// the camera spots, the live state of every link (new every minute), and the gallery of pictures the
// server colours itself, a new picture address every minute.
void registerDiagramHandlers(SampleServer& server);

}  // namespace sampleserver
