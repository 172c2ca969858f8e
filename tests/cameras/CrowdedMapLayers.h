// The map screen's eleven layers, and a city where each holds many thousands of points: the sample
// city's own rows of each layer repeated, each copy moved to a place spread over the city around its
// original, served in place of the city's answers. The answers are written once, so serving one costs
// its transfer only.
#pragma once
#include "cameras/PoiAnnotationType.h"
#include "platform/core/Json.h"
#include "platform/core/NumberFormat.h"
#include "tools/sample-server/Answer.h"
#include "tools/sample-server/Request.h"
#include "tools/sample-server/SampleServer.h"

#include <cstdint>
#include <string>

namespace maptest {

// The server action behind each layer.
struct LayerAction {
    int type;
    const char* action;
};
inline constexpr LayerAction kLayerActions[] = {
    {PoiAnnotationTypeCCTV, "poi/fetchAllCamera"},
    {PoiAnnotationTypeVMS, "poi/fetchAllBoard"},
    {PoiAnnotationTypeAccident, "message/fetchEvents"},
    {PoiAnnotationTypeConstruction, "message/fetchTraffPlan"},
    {PoiAnnotationTypeKuaiPei, "poi/fetchKuaipei"},
    {PoiAnnotationTypeZhongDaDui, "poi/fetchALLZhongdui"},
    {PoiAnnotationTypeCFTingChe, "poi/fetchStop"},
    {PoiAnnotationTypeReport, "poi/fetchUserReport"},
    {PoiAnnotationTypeTJYY, "poi/fetchHospital"},
    {PoiAnnotationTypeJKKC, "poi/fetchJkkc"},
    {PoiAnnotationTypeCGS, "poi/fetchCgs"},
};

// How far a copy may lie from its original, in degrees either way: some three kilometres, so the
// copies cover the city's middle as a carpet.
inline constexpr double kCrowdSpread = 0.03;

// The same spread on every run.
class SeededSpread {
public:
    explicit SeededSpread(std::uint64_t seed) : state_(seed) {}
    double next() {  // in [-1, 1)
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state_ >> 11) * 0x1.0p-52 - 1;
    }

private:
    std::uint64_t state_;
};

// The layer's rows of the city, `rows` of them; the first copy of each row stands where the row does.
inline platform::Json crowdedRows(const platform::Json& cityRows, int rows, std::uint64_t seed) {
    platform::Json crowded = platform::Json::array();
    if (cityRows.size() == 0) return crowded;
    SeededSpread spread(seed);
    const auto moved = [](const platform::Json& value, double by) {
        const std::string* text = value.asString();
        return platform::formatFixed6(platform::parseLeadingDouble(text ? *text : "") + by);
    };
    for (int row = 0; row < rows; ++row) {
        platform::Json copy = cityRows[size_t(row) % cityRows.size()];
        const bool original = size_t(row) < cityRows.size();
        copy.set("latitude",
                 platform::Json(moved(copy["latitude"], original ? 0 : spread.next() * kCrowdSpread)));
        copy.set("longitude",
                 platform::Json(moved(copy["longitude"], original ? 0 : spread.next() * kCrowdSpread)));
        crowded.push(std::move(copy));
    }
    return crowded;
}

// Every layer answers with `rows` rows made from the city's own.
inline void serveCrowdedLayers(sampleserver::SampleServer& server, int rows) {
    std::uint64_t seed = 20261215;
    for (const auto& [type, action] : kLayerActions) {
        sampleserver::Request request;
        request.method = "POST";
        request.path = action;
        const platform::Json cityRows = server.handlerOf(action)(request).envelope["data"];
        const std::string body = sampleserver::Answer::ok(crowdedRows(cityRows, rows, seed++)).bodyText();
        server.handle(action, [answer = sampleserver::Answer::raw(200, "application/json", body)](
                                  const sampleserver::Request&) { return answer; });
    }
}

}  // namespace maptest
