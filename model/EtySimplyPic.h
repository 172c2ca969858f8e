#pragma once
#include "platform/core/Archivable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A diagram as the gallery list and the diagram favourites name it.
class EtySimplyPic : public platform::Archivable {
public:
    // Name first, id second.
    static std::shared_ptr<EtySimplyPic> createNew(std::optional<std::string> picName,
                                                   std::optional<std::string> picID,
                                                   std::optional<std::string> picUrl,
                                                   std::optional<std::string> picSmallUrl);

    std::string_view className() const override { return "EtySimplyPic"; }
    void encodeWithCoder(platform::KeyedEncoder& coder) const override;
    void initWithCoder(const platform::KeyedDecoder& coder) override;
    static void registerArchiveClass();

    std::optional<std::string> picName;
    std::optional<std::string> picID;            // the like and unlike requests send it
    std::optional<std::string> picUrl;           // full picture
    std::optional<std::string> picSmallUrl;      // thumbnail
    std::optional<std::string> picLocalImgName;  // name of a local picture of the diagram
};

using EtySimplyPicList = std::vector<std::shared_ptr<EtySimplyPic>>;
