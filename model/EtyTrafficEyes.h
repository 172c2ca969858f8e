#pragma once
#include "platform/core/Archivable.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An enforcement (speed) camera.
class EtyTrafficEyes : public platform::Archivable {
public:
    // The remark's text before its first "|"; absent when the remark is.
    std::optional<std::string> getLimitSpeed() const;

    std::string_view className() const override { return "EtyTrafficEyes"; }
    void encodeWithCoder(platform::KeyedEncoder& coder) const override;
    void initWithCoder(const platform::KeyedDecoder& coder) override;
    static void registerArchiveClass();

    std::optional<std::string> roadName;
    std::optional<std::string> trafficEyeName;
    std::optional<std::string> trafficEyeID;
    std::optional<std::string> x;        // longitude in degrees
    std::optional<std::string> y;        // latitude in degrees
    std::optional<std::string> remark;   // speed limit, then "|" and further text
    std::optional<std::string> imgPath;  // picture address
    std::optional<std::string> region;   // district name; the enforcement-camera screen groups by it
    // Road class: "4001" city road, "4002" urban expressway, "4003" highway.
    std::optional<std::string> trafficEyeType;
    std::any attachBringAnObj;  // whatever the holder of the record hangs on it
};

using EtyTrafficEyesList = std::vector<std::shared_ptr<EtyTrafficEyes>>;
