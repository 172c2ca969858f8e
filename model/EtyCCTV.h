#pragma once
#include "platform/core/Archivable.h"
#include "platform/ui/draw/Image.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A traffic camera and the addresses of its newest pictures.
class EtyCCTV : public platform::Archivable {
public:
    static std::shared_ptr<EtyCCTV> createNew(std::optional<std::string> roadName,
                                              std::optional<std::string> cctvName,
                                              std::optional<std::string> cctvID,
                                              std::optional<std::string> cctvURL,
                                              std::optional<std::string> cctvSmallURL,
                                              std::optional<std::string> x, std::optional<std::string> y);
    static std::shared_ptr<EtyCCTV> createNew(std::optional<std::string> roadName,
                                              std::optional<std::string> cctvName,
                                              std::optional<std::string> cctvID,
                                              std::optional<std::string> cctvURL,
                                              std::optional<std::string> cctvSmallURL,
                                              std::optional<std::string> x, std::optional<std::string> y,
                                              std::optional<std::string> routeSeq);

    std::string_view className() const override { return "EtyCCTV"; }
    // Keeps the road, name, id, both picture addresses and the position; the rest is per session.
    void encodeWithCoder(platform::KeyedEncoder& coder) const override;
    void initWithCoder(const platform::KeyedDecoder& coder) override;
    static void registerArchiveClass();

    std::optional<std::string> roadName;
    std::optional<std::string> cctvName;
    std::optional<std::string> cctvID;            // identity of a camera in the favourites and in likes
    std::optional<std::string> cctvURL;           // full-size newest picture
    std::optional<std::string> cctvURL2;          // second of three consecutive pictures (near-by three-shot)
    std::optional<std::string> cctvURL3;          // third of the three
    std::optional<std::string> modified;          // time text of the newest picture
    std::optional<std::string> cctcSmallURL;      // thumbnail picture
    std::optional<std::string> routeSeq;          // position within a saved route, "1", "2", ...
    std::optional<std::string> x;                 // longitude in degrees
    std::optional<std::string> y;                 // latitude in degrees
    std::any attachBringAnObj;                    // whatever the holder of the record hangs on it
    std::shared_ptr<platform::Image> tempGetImg;  // snapshot last loaded by a camera screen
};

using EtyCCTVList = std::vector<std::shared_ptr<EtyCCTV>>;
