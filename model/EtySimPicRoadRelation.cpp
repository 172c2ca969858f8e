#include "model/EtySimPicRoadRelation.h"

#include "model/RecordArchiving.h"

namespace {

// The spot borrowed the ramp's keys, so the diagram id lives under a name key and the road under an
// id key; existing camera-spot files depend on it.
constexpr ArchivedText<EtySimPicRoadRelation> kEtySimPicRoadRelationArchivedTexts[] = {
    {"kCodingName", &EtySimPicRoadRelation::imageid},
    {"kCodingPoiID", &EtySimPicRoadRelation::roadname},
    {"kCodingX", &EtySimPicRoadRelation::x},
    {"kCodingY", &EtySimPicRoadRelation::y},
};

}  // namespace

void EtySimPicRoadRelation::encodeWithCoder(platform::KeyedEncoder& coder) const {
    encodeTexts(coder, *this, kEtySimPicRoadRelationArchivedTexts);
}

void EtySimPicRoadRelation::initWithCoder(const platform::KeyedDecoder& coder) {
    decodeTexts(coder, *this, kEtySimPicRoadRelationArchivedTexts);
}

void EtySimPicRoadRelation::registerArchiveClass() {
    platform::Archivable::registerClass("EtySimPicRoadRelation",
                                        [] { return std::make_shared<EtySimPicRoadRelation>(); });
}
