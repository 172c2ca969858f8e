#pragma once
#include "platform/core/Archivable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One road-link marker of a locally coloured diagram: the position comes from the base data, the
// state from the live traffic data.
class EtyLocalRenderLink : public platform::Archivable {
public:
    std::string_view className() const override { return "EtyLocalRenderLink"; }
    void encodeWithCoder(platform::KeyedEncoder& coder) const override;
    void initWithCoder(const platform::KeyedDecoder& coder) override;
    static void registerArchiveClass();

    std::optional<std::string> linkID;  // road link id; joins the live state to the marker
    std::optional<std::string> coorX;   // x pixel on the diagram picture, a whole number
    std::optional<std::string> coorY;   // y pixel
    std::int32_t statisType = 0;        // traffic state code of the link (-1: no data)
    std::optional<std::string> mapid;   // picID of the diagram the marker lies on
};

using EtyLocalRenderLinkList = std::vector<std::shared_ptr<EtyLocalRenderLink>>;
