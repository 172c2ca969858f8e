#include "tools/sample-server/DiagramPictures.h"

#include "platform/ui/draw/Image.h"
#include "tools/sample-server/CityDiagrams.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/SampleServer.h"

#include <array>
#include <map>
#include <mutex>
#include <vector>

namespace sampleserver {

namespace {

constexpr std::uint32_t kRoadGrey = 0xFFC2C2C2;  // 194, 194, 194: what the device fills from a seed
// Crossings and the cuts between links look like road but miss its grey by one, so a fill stops there.
constexpr std::uint32_t kJunction = 0xFFC2C2C1;
constexpr std::uint32_t kCut = 0xFFC3C2C2;
constexpr std::uint32_t kGridGround = 0xFFEBEBEB;

// Neither the ground nor anything drawn on it is a neutral grey, so no stray pixel of a label's
// edge can pass for road.
constexpr PictureCanvas::Colour kGround{246 / 255.0, 243 / 255.0, 236 / 255.0};
constexpr PictureCanvas::Colour kWater{176 / 255.0, 208 / 255.0, 236 / 255.0};
constexpr PictureCanvas::Colour kInk{40 / 255.0, 42 / 255.0, 60 / 255.0};
constexpr PictureCanvas::Colour kLabelInk{70 / 255.0, 72 / 255.0, 92 / 255.0};

std::uint32_t opaque(int red, int green, int blue) {
    return 0xFF000000u | std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
}

PictureCanvas::Colour colourOf(std::uint32_t pixel) {
    return {((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0, (pixel & 0xFF) / 255.0};
}

// Smooth, slow, congested: the device's own fill colours on the grey picture's legend, the
// server's palette on its gallery pictures.
using Palette = std::array<std::uint32_t, 3>;
const Palette kDeviceColours = {opaque(20, 255, 0), opaque(255, 87, 0), opaque(255, 0, 0)};
const Palette kGalleryColours = {opaque(30, 180, 70), opaque(250, 180, 0), opaque(225, 35, 35)};
constexpr const char* kStateNames[] = {"畅通", "缓行", "拥堵"};

// ---- a grid for ids that are none of the city's diagrams

constexpr int kGridWidth = 480;
constexpr int kGridHeight = 360;
constexpr int kGridRoadWidth = 8;
constexpr int kGridSpacing = 90;

// FNV-1a: the same id gives the same picture on every machine.
std::uint32_t layoutSeed(std::string_view diagramId) {
    std::uint32_t hash = 2166136261u;
    for (const char c : diagramId) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}

bool onGridRoad(int position, int offset) {
    return (position + kGridSpacing - offset) % kGridSpacing < kGridRoadWidth;
}

platform::Bytes gridPicture(std::string_view diagramId) {
    const std::uint32_t seed = layoutSeed(diagramId);
    const int rowOffset = static_cast<int>(seed % kGridSpacing);
    const int columnOffset = static_cast<int>((seed / kGridSpacing) % kGridSpacing);
    std::vector<std::uint32_t> pixels(std::size_t(kGridWidth) * kGridHeight);
    for (int y = 0; y < kGridHeight; ++y) {
        for (int x = 0; x < kGridWidth; ++x) {
            const bool road = onGridRoad(y, rowOffset) || onGridRoad(x, columnOffset);
            pixels[std::size_t(y) * kGridWidth + std::size_t(x)] = road ? kRoadGrey : kGridGround;
        }
    }
    const auto image = platform::Image::fromPixels(kGridWidth, kGridHeight, std::move(pixels));
    return image ? image->pngData().value_or(platform::Bytes{}) : platform::Bytes{};
}

// ---- the city's diagrams

constexpr double kEdge = 24;        // the title and the footnote keep this far from the picture's sides
constexpr double kLegendStep = 54;  // a colour chip and its name

// Water, title, legend and road names: everything but the roads, which are set pixel by pixel
// afterwards so their colours stay exact.
std::shared_ptr<platform::Image> backdrop(const CityDiagram& diagram, const Palette& palette,
                                          const std::string& footnote) {
    PictureCanvas canvas(diagram.width, diagram.height, kGround);
    const DiagramWater water = waterOf(diagram);
    for (const auto& river : water.rivers)
        canvas.line(river.x1, river.y1, river.x2, river.y2, river.width, kWater);
    for (const auto& lake : water.lakes) canvas.fillCircle(lake.x, lake.y, lake.radius, kWater);
    canvas.text(kEdge, 12, diagram.name, 20, kInk, true);
    double x = diagram.width - kEdge - double(palette.size()) * kLegendStep;
    for (size_t state = 0; state < palette.size(); ++state, x += kLegendStep) {
        canvas.fillRect(x, 19, 14, 10, colourOf(palette[state]));
        canvas.text(x + 17, 16, kStateNames[state], 12, kInk);
    }
    for (const DiagramLabel& label : diagram.roadLabels)
        canvas.text(label.x, label.y, label.text, DiagramLabel::kTextSize, kLabelInk);
    if (!footnote.empty()) canvas.text(kEdge, diagram.height - 20, footnote, 12, kLabelInk);
    return platform::Image::decode(canvas.png());
}

// Half ground, half road grey: the soft edge a drawing program leaves along a road. Never the road's
// own grey, since the ground under it is not a neutral grey.
std::uint32_t edgePixel(std::uint32_t ground) {
    std::uint32_t blended = 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const std::uint32_t channel = (((ground >> shift) & 0xFF) + ((kRoadGrey >> shift) & 0xFF)) / 2;
        blended |= channel << shift;
    }
    return blended == kRoadGrey ? blended ^ 1u : blended;
}

void softenRoadEdges(const CityDiagram& diagram, std::vector<std::uint32_t>& pixels) {
    const std::vector<std::uint32_t> drawn = pixels;
    const auto onRoad = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < diagram.width && y < diagram.height &&
               diagram.cellAt(x, y) != CityDiagram::Ground;
    };
    for (int y = 0; y < diagram.height; ++y) {
        for (int x = 0; x < diagram.width; ++x) {
            if (onRoad(x, y) ||
                !(onRoad(x - 1, y) || onRoad(x + 1, y) || onRoad(x, y - 1) || onRoad(x, y + 1)))
                continue;
            const size_t i = size_t(y) * size_t(diagram.width) + size_t(x);
            pixels[i] = edgePixel(drawn[i]);
        }
    }
}

template <class RoadPixel>
std::shared_ptr<platform::Image> drawDiagram(const CityDiagram& diagram, const Palette& palette,
                                             const std::string& footnote, RoadPixel roadPixel) {
    auto image = backdrop(diagram, palette, footnote);
    if (!image) return nullptr;
    image->editPixels([&](std::vector<std::uint32_t>& pixels) {
        for (size_t i = 0; i < pixels.size(); ++i) {
            const int cell = diagram.cells[i];
            if (cell == CityDiagram::Junction) pixels[i] = kJunction;
            if (cell == CityDiagram::Cut) pixels[i] = kCut;
            if (cell >= 0) pixels[i] = roadPixel(diagram.links[size_t(cell)]);
        }
        softenRoadEdges(diagram, pixels);
    });
    return image;
}

platform::Bytes greyPicture(const CityDiagram& diagram) {
    const auto image = drawDiagram(diagram, kDeviceColours, "", [](const DiagramLink&) { return kRoadGrey; });
    return image ? image->pngData().value_or(platform::Bytes{}) : platform::Bytes{};
}

}  // namespace

std::string diagramPicturePath(std::string_view diagramId) {
    return "/pictures/diagram-" + std::string(diagramId) + ".png";
}

platform::Bytes diagramPicture(std::string_view diagramId) {
    const CityDiagram* diagram = findCityDiagram(diagramId);
    if (!diagram) return gridPicture(diagramId);
    // Drawn once per run: the pictures do not change, and every device of every test asks for them.
    static std::mutex mutex;
    static std::map<std::string, platform::Bytes, std::less<>> drawn;
    std::lock_guard lock(mutex);
    auto found = drawn.find(diagramId);
    if (found == drawn.end()) found = drawn.emplace(diagram->id, greyPicture(*diagram)).first;
    return found->second;
}

std::string serveDiagramPicture(SampleServer& server, std::string_view diagramId) {
    const std::string path = diagramPicturePath(diagramId);
    server.serveFile(path, diagramPicture(diagramId), "image/png");
    return server.baseUrl() + path;
}

platform::Bytes galleryPicture(const CityDiagram& diagram, std::int64_t minute, bool thumbnail) {
    auto image = drawDiagram(diagram, kGalleryColours, minuteText(minute).substr(0, 16) + " 更新",
                             [minute](const DiagramLink& link) {
                                 const int state = int(roadColourAt(*link.road, link.roadFraction, minute));
                                 return kGalleryColours[size_t(state - 1)];
                             });
    if (image && thumbnail) image = image->resized(diagram.width / 3, diagram.height / 3);
    return image ? image->jpegData(0.85).value_or(platform::Bytes{}) : platform::Bytes{};
}

}  // namespace sampleserver
