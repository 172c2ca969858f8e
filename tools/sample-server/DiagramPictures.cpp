#include "tools/sample-server/DiagramPictures.h"

#include "platform/ui/Image.h"
#include "tools/sample-server/SampleServer.h"

#include <cstdint>
#include <vector>

namespace sampleserver {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 360;
constexpr int kRoadWidth = 8;
constexpr int kRoadSpacing = 90;
constexpr std::uint32_t kGround = 0xFFEBEBEB;
constexpr std::uint32_t kRoad = 0xFF8C8C8C;

// FNV-1a: the same id gives the same picture on every machine.
std::uint32_t layoutSeed(std::string_view diagramId) {
    std::uint32_t hash = 2166136261u;
    for (const char c : diagramId) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}

bool onRoad(int position, int offset) {
    return (position + kRoadSpacing - offset) % kRoadSpacing < kRoadWidth;
}

}  // namespace

std::string diagramPicturePath(std::string_view diagramId) {
    return "/pictures/diagram-" + std::string(diagramId) + ".png";
}

platform::Bytes diagramPicture(std::string_view diagramId) {
    const std::uint32_t seed = layoutSeed(diagramId);
    const int rowOffset = static_cast<int>(seed % kRoadSpacing);
    const int columnOffset = static_cast<int>((seed / kRoadSpacing) % kRoadSpacing);
    std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool road = onRoad(y, rowOffset) || onRoad(x, columnOffset);
            pixels[std::size_t(y) * kWidth + std::size_t(x)] = road ? kRoad : kGround;
        }
    }
    const auto image = platform::Image::fromPixels(kWidth, kHeight, std::move(pixels));
    return image ? image->pngData().value_or(platform::Bytes{}) : platform::Bytes{};
}

std::string serveDiagramPicture(SampleServer& server, std::string_view diagramId) {
    const std::string path = diagramPicturePath(diagramId);
    server.serveFile(path, diagramPicture(diagramId), "image/png");
    return server.baseUrl() + path;
}

}  // namespace sampleserver
