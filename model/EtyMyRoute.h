#pragma once
#include "model/EtyCCTV.h"
#include "platform/core/Archivable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A route the user saved on the server, made of ordered cameras.
class EtyMyRoute : public platform::Archivable {
public:
    // The camera list stays absent until the route screens or a route answer set it.
    static std::shared_ptr<EtyMyRoute> createNew(std::optional<std::string> myRouteName,
                                                 std::optional<std::string> myRouteID);

    std::string_view className() const override { return "EtyMyRoute"; }
    // The cameras go along whole, each with the fields a camera keeps in an archive.
    void encodeWithCoder(platform::KeyedEncoder& coder) const override;
    void initWithCoder(const platform::KeyedDecoder& coder) override;
    static void registerArchiveClass();

    std::optional<std::string> myRouteName;
    std::optional<std::string> myRouteID;          // the server's id of the route
    std::shared_ptr<EtyCCTVList> myRouteCCTVEtys;  // cameras in route order
};

using EtyMyRouteList = std::vector<std::shared_ptr<EtyMyRoute>>;
