/*
 * Serves the city's message signs: the roads that carry them, the signs of one road or of all, and
 * a picture of each board. Listing a sign also registers handlers for its two pictures, at paths
 * that contain the sign's id and the minute of the listing. The pictures themselves are drawn only
 * when fetched, from what the board says in that minute, so a list and its pictures agree even if
 * the client loads them later.
 */
#include "tools/sample-server/SignHandlers.h"

#include "platform/core/NumberFormat.h"
#include "platform/ui/draw/Image.h"
#include "tools/sample-server/CitySigns.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/SampleServer.h"

#include <algorithm>

namespace sampleserver {

namespace {

using platform::Json;

constexpr int kBoardWidth = 400;
constexpr int kBoardHeight = 140;
constexpr double kLargestText = 40;
constexpr double kSideMargin = 12;

PictureCanvas::Colour inkColour(BoardLine::Ink ink) {
    return ink == BoardLine::Ink::Amber ? PictureCanvas::Colour{1.0, 0.72, 0.0}
                                        : PictureCanvas::Colour{0.16, 0.9, 0.24};
}

// In text heights: CJK characters are about as wide as the text is tall, the rest half that.
double widthInTextHeights(const std::string& text) {
    // Works on UTF-8 bytes: ASCII adds a half, the lead byte of a three- or four-byte character
    // adds one, and continuation bytes add nothing. "出口A" comes to 1 + 1 + 0.5 = 2.5. Two-byte
    // characters are not counted.
    double width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) width += 0.5;
        if (byte >= 0xE0) width += 1;  // the lead byte of a three-byte character
    }
    return width;
}

// Centred lines of lit text on a black board, as the sign shows them: the text as large as the
// number of lines and the longest line let it be.
platform::Bytes boardPicture(const std::vector<BoardLine>& lines, bool small) {
    PictureCanvas canvas(kBoardWidth, kBoardHeight, {0, 0, 0});
    // Height of one line's band; the lower bound of 1 avoids dividing by zero for a board without
    // lines.
    const double pitch = double(kBoardHeight) / double(std::max<size_t>(lines.size(), 1));
    double size = std::min(kLargestText, pitch * 0.75);
    // The longest line sets the size for all. With two lines the pitch is 70 and the size starts
    // at min(40, 52.5) = 40; a line of 12 CJK characters then brings it down to 376 / 12, about
    // 31.3. The bound of 1.0 covers an empty line.
    for (const BoardLine& line : lines)
        size = std::min(size, (kBoardWidth - 2 * kSideMargin) / std::max(widthInTextHeights(line.text), 1.0));
    double top = (pitch - size) / 2;
    for (const BoardLine& line : lines) {
        canvas.text((kBoardWidth - widthInTextHeights(line.text) * size) / 2, top, line.text, size,
                    inkColour(line.ink), true);
        top += pitch;
    }
    if (!small) return canvas.png();
    // The small picture is the full one scaled to 200 by 70, so both have the same layout. If
    // decoding, scaling or encoding fails, the result is empty bytes.
    const auto image = platform::Image::decode(canvas.png());
    const auto shrunk = image ? image->resized(kBoardWidth / 2, kBoardHeight / 2) : nullptr;
    return shrunk ? shrunk->pngData().value_or(platform::Bytes{}) : platform::Bytes{};
}

std::string boardPicturePath(const CitySign& sign, std::int64_t minute, bool small) {
    return "/pictures/board-" + sign.id + "-" + minuteStamp(minute) + (small ? "-small" : "") + ".png";
}

}  // namespace

Json signRecord(SampleServer& server, const CitySign& sign, std::int64_t minute) {
    // Both paths are registered before the record is returned, so a client never gets an address
    // that has no handler yet. The handlers keep a reference to the sign, which must therefore
    // outlive them, and their own copy of the minute.
    for (const bool small : {false, true}) {
        server.handle(boardPicturePath(sign, minute, small), [&sign, minute, small](const Request&) {
            // Such a sign is still listed with its picture addresses; only fetching them fails.
            if (sign.pictureFails) return Answer::raw(404, "text/plain", "board off line");
            return Answer::raw(200, "image/png",
                               platform::textOf(boardPicture(boardLinesAt(sign, minute), small)));
        });
    }
    return Json::object({{"imagepathfull", server.baseUrl() + boardPicturePath(sign, minute, false)},
                         {"imagepathsimple", server.baseUrl() + boardPicturePath(sign, minute, true)},
                         {"latitude", platform::formatFixed6(sign.position.latitude)},
                         {"longitude", platform::formatFixed6(sign.position.longitude)},
                         {"modified", minuteText(minute)},
                         {"poiid", sign.id},
                         {"poiname", sign.name},
                         {"region", sign.road->district},
                         {"roadname", sign.road->name}});
}

namespace {

// The signs of one road, or of all roads when no road is named.
Answer signsOn(SampleServer& server, const std::string* roadName) {
    // Read once, so that all records of one answer carry the same minute even if the clock moves
    // on meanwhile.
    const std::int64_t minute = currentMinute();
    Json records = Json::array();
    for (const CitySign& sign : citySigns()) {
        if (!roadName || sign.road->name == *roadName) records.push(signRecord(server, sign, minute));
    }
    return Answer::ok(std::move(records));
}

// Roads in the city's order, each with its number of signs as a text.
Answer signRoads() {
    Json records = Json::array();
    const CityRoad* road = nullptr;
    int count = 0;
    // Writes out the road counted so far; before the first sign there is none, and nothing is
    // written.
    const auto flush = [&] {
        if (road)
            records.push(
                Json::object({{"roadname", road->name}, {"boardnum", platform::formatInteger(count)}}));
    };
    for (const CitySign& sign : citySigns()) {
        // Counts runs of neighbouring signs, so the signs of a road must stand together in
        // citySigns(), or the road would be listed twice. For signs on roads A, A, B the change to
        // B writes A with 2, and the flush after the loop writes B with 1.
        if (sign.road != road) {
            flush();
            road = sign.road;
            count = 0;
        }
        ++count;
    }
    flush();
    return Answer::ok(std::move(records));
}

}  // namespace

void registerSignHandlers(SampleServer& server) {
    server.handle("poi/fetchBoardRoads", [](const Request&) { return signRoads(); });
    server.handle("poi/fetchAllBoard", [&server](const Request&) { return signsOn(server, nullptr); });
    server.handle("poi/fetchBoardByRoad", [&server](const Request& request) {
        const std::optional<std::string> road = request.field("roadname");
        if (!road || road->empty()) return Answer::refused("缺少道路名称");
        // The pointer leads to the local text, which lives until signsOn returns.
        return signsOn(server, &*road);
    });
}

}  // namespace sampleserver
