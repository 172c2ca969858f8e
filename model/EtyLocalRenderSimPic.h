#pragma once
#include "model/EtyLocalRenderLink.h"
#include "platform/core/Archivable.h"
#include "platform/ui/draw/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A diagram that the device colours itself over a grey source picture.
class EtyLocalRenderSimPic : public platform::Archivable {
public:
    std::string_view className() const override { return "EtyLocalRenderSimPic"; }
    // The pictures go along, so the local diagram file can be shown without the network.
    void encodeWithCoder(platform::KeyedEncoder& coder) const override;
    void initWithCoder(const platform::KeyedDecoder& coder) override;
    static void registerArchiveClass();

    std::optional<std::string> picName;
    std::optional<std::string> picID;            // link markers and camera spots name their diagram by it
    std::optional<std::string> url;              // grey source picture
    std::shared_ptr<platform::Image> sourceImg;  // the downloaded grey source picture
    std::shared_ptr<platform::Image> preImg;     // last coloured rendering, shown as a preview
    std::shared_ptr<EtyLocalRenderLinkList> links;
    std::optional<std::string> pictime;  // time text of the diagram; not archived
};

using EtyLocalRenderSimPicList = std::vector<std::shared_ptr<EtyLocalRenderSimPic>>;
