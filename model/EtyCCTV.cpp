/*
 * Builds camera records and moves them in and out of keyed archives. One table pairs each archive
 * key with its field, and both encoding and decoding walk that table, so the two directions cannot
 * drift apart. The longer factory builds on the shorter one and adds the route position, which the
 * table leaves out.
 */
#include "model/EtyCCTV.h"

#include "model/RecordArchiving.h"

namespace {

// The archive key of the thumbnail says cctv although the field says cctc; old files use these keys.
constexpr ArchivedText<EtyCCTV> kEtyCCTVArchivedTexts[] = {
    {"kCodingroadName", &EtyCCTV::roadName},
    {"kCodingcctvID", &EtyCCTV::cctvID},
    {"kCodingcctvName", &EtyCCTV::cctvName},
    {"kCodingcctvUrl", &EtyCCTV::cctvURL},
    {"kCodingcctvSmallUrl", &EtyCCTV::cctcSmallURL},
    {"kCodingX", &EtyCCTV::x},
    {"kCodingY", &EtyCCTV::y},
};

}  // namespace

// The name comes before the id here, while the archive table lists the id first. All seven
// parameters have the same type, so swapped arguments compile without a warning.
std::shared_ptr<EtyCCTV> EtyCCTV::createNew(std::optional<std::string> roadName,
                                            std::optional<std::string> cctvName,
                                            std::optional<std::string> cctvID,
                                            std::optional<std::string> cctvURL,
                                            std::optional<std::string> cctvSmallURL,
                                            std::optional<std::string> x, std::optional<std::string> y) {
    auto camera = std::make_shared<EtyCCTV>();
    camera->roadName = std::move(roadName);
    camera->cctvName = std::move(cctvName);
    camera->cctvID = std::move(cctvID);
    camera->cctvURL = std::move(cctvURL);
    // The parameter says cctv and the field cctc; both mean the thumbnail address.
    camera->cctcSmallURL = std::move(cctvSmallURL);
    camera->x = std::move(x);
    camera->y = std::move(y);
    return camera;
}

std::shared_ptr<EtyCCTV> EtyCCTV::createNew(std::optional<std::string> roadName,
                                            std::optional<std::string> cctvName,
                                            std::optional<std::string> cctvID,
                                            std::optional<std::string> cctvURL,
                                            std::optional<std::string> cctvSmallURL,
                                            std::optional<std::string> x, std::optional<std::string> y,
                                            std::optional<std::string> routeSeq) {
    // Seven arguments select the shorter overload. The parameters are moved from here on, so only
    // routeSeq may still be read below.
    auto camera = createNew(std::move(roadName), std::move(cctvName), std::move(cctvID), std::move(cctvURL),
                            std::move(cctvSmallURL), std::move(x), std::move(y));
    camera->routeSeq = std::move(routeSeq);
    return camera;
}

void EtyCCTV::encodeWithCoder(platform::KeyedEncoder& coder) const {
    encodeTexts(coder, *this, kEtyCCTVArchivedTexts);
}

// Only the table's fields are read back, so a camera restored into a new record has no routeSeq,
// modified time or second and third picture.
void EtyCCTV::initWithCoder(const platform::KeyedDecoder& coder) {
    decodeTexts(coder, *this, kEtyCCTVArchivedTexts);
}

// The name must equal what className() returns, since it ties a stored record to this factory.
void EtyCCTV::registerArchiveClass() {
    platform::Archivable::registerClass("EtyCCTV", [] { return std::make_shared<EtyCCTV>(); });
}
