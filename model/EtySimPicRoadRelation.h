#pragma once
#include "platform/core/Archivable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A camera spot on a locally coloured diagram; a tap on it opens the cameras of its road.
class EtySimPicRoadRelation : public platform::Archivable {
public:
    std::string_view className() const override { return "EtySimPicRoadRelation"; }
    void encodeWithCoder(platform::KeyedEncoder& coder) const override;
    void initWithCoder(const platform::KeyedDecoder& coder) override;
    static void registerArchiveClass();

    std::optional<std::string> imageid;   // the diagram the spot lies on
    std::optional<std::string> roadname;  // the road whose cameras the spot opens
    std::optional<std::string> x;         // x pixel on the diagram picture, a whole number
    std::optional<std::string> y;         // y pixel
};

using EtySimPicRoadRelationList = std::vector<std::shared_ptr<EtySimPicRoadRelation>>;
