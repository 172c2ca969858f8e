/*
 * Builds saved routes and moves them into and out of keyed archives. Encoding and decoding share
 * one key table for the texts and one key for the camera list, which keeps both directions in
 * step. The registered factory supplies a route with no fields set.
 */
#include "model/EtyMyRoute.h"

#include "model/RecordArchiving.h"

namespace {

// Archives already written hold these keys, so renaming one would cut the field off from its
// stored value.
constexpr ArchivedText<EtyMyRoute> kEtyMyRouteArchivedTexts[] = {
    {"kCodingmyRouteID", &EtyMyRoute::myRouteID},
    {"kCodingmyRouteName", &EtyMyRoute::myRouteName},
};
constexpr std::string_view kCamerasKey = "kCodingmyRouteCCTVEtys";

}  // namespace

std::shared_ptr<EtyMyRoute> EtyMyRoute::createNew(std::optional<std::string> myRouteName,
                                                  std::optional<std::string> myRouteID) {
    auto route = std::make_shared<EtyMyRoute>();
    route->myRouteName = std::move(myRouteName);
    route->myRouteID = std::move(myRouteID);
    return route;
}

void EtyMyRoute::encodeWithCoder(platform::KeyedEncoder& coder) const {
    encodeTexts(coder, *this, kEtyMyRouteArchivedTexts);
    encodeRecordList(coder, kCamerasKey, myRouteCCTVEtys);
}

void EtyMyRoute::initWithCoder(const platform::KeyedDecoder& coder) {
    decodeTexts(coder, *this, kEtyMyRouteArchivedTexts);
    myRouteCCTVEtys = decodeRecordList<EtyCCTV>(coder, kCamerasKey);
}

void EtyMyRoute::registerArchiveClass() {
    platform::Archivable::registerClass("EtyMyRoute", [] { return std::make_shared<EtyMyRoute>(); });
}
