/*
 * Declares a ramp whose four fields are all optional texts, coordinates included, so an absent
 * value stays distinct from an empty one and one table of texts can archive the whole record.
 */
#pragma once
#include "platform/core/Archivable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A motorway ramp.
class EtyRamp : public platform::Archivable {
public:
    std::string_view className() const override { return "EtyRamp"; }
    void encodeWithCoder(platform::KeyedEncoder& coder) const override;
    void initWithCoder(const platform::KeyedDecoder& coder) override;
    static void registerArchiveClass();

    std::optional<std::string> name;
    std::optional<std::string> poiid;
    std::optional<std::string> x;  // longitude in degrees
    std::optional<std::string> y;  // latitude in degrees
};

using EtyRampList = std::vector<std::shared_ptr<EtyRamp>>;
