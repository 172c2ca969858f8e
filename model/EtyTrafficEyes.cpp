/*
 * Archives camera records through a table of key and member pairs shared by encoding and decoding,
 * and extracts the speed limit from the remark text.
 */
#include "model/EtyTrafficEyes.h"

#include "model/RecordArchiving.h"

namespace {

// "Ety" in the type's key is how old files spell it.
constexpr ArchivedText<EtyTrafficEyes> kEtyTrafficEyesArchivedTexts[] = {
    {"kCodingroadName", &EtyTrafficEyes::roadName},
    {"kCodingTrafficEyeID", &EtyTrafficEyes::trafficEyeID},
    {"kCodingTrafficEyeName", &EtyTrafficEyes::trafficEyeName},
    {"kCodingX", &EtyTrafficEyes::x},
    {"kCodingY", &EtyTrafficEyes::y},
    {"kCodingRemark", &EtyTrafficEyes::remark},
    {"kCodingImgPath", &EtyTrafficEyes::imgPath},
    {"kCodingRegion", &EtyTrafficEyes::region},
    {"kCodingTrafficEtyType", &EtyTrafficEyes::trafficEyeType},
};

}  // namespace

// With "80|school" the result is "80". Without a "|", find gives npos and substr returns the whole
// remark; a remark that starts with "|" gives a present but empty text.
std::optional<std::string> EtyTrafficEyes::getLimitSpeed() const {
    if (!remark) return std::nullopt;
    return remark->substr(0, remark->find('|'));
}

// The attached object is not in the table, so it is not written and has to be attached again after
// loading.
void EtyTrafficEyes::encodeWithCoder(platform::KeyedEncoder& coder) const {
    encodeTexts(coder, *this, kEtyTrafficEyesArchivedTexts);
}

void EtyTrafficEyes::initWithCoder(const platform::KeyedDecoder& coder) {
    decodeTexts(coder, *this, kEtyTrafficEyesArchivedTexts);
}

void EtyTrafficEyes::registerArchiveClass() {
    platform::Archivable::registerClass("EtyTrafficEyes", [] { return std::make_shared<EtyTrafficEyes>(); });
}
