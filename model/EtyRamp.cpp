/*
 * Archives a ramp through a single table of keys and members that encoding and decoding both walk,
 * so a field added to the table is handled in both directions.
 */
#include "model/EtyRamp.h"

#include "model/RecordArchiving.h"

namespace {

// Coordinates are stored as texts, like the name and id.
constexpr ArchivedText<EtyRamp> kEtyRampArchivedTexts[] = {
    {"kCodingName", &EtyRamp::name},
    {"kCodingPoiID", &EtyRamp::poiid},
    {"kCodingX", &EtyRamp::x},
    {"kCodingY", &EtyRamp::y},
};

}  // namespace

void EtyRamp::encodeWithCoder(platform::KeyedEncoder& coder) const {
    encodeTexts(coder, *this, kEtyRampArchivedTexts);
}

void EtyRamp::initWithCoder(const platform::KeyedDecoder& coder) {
    decodeTexts(coder, *this, kEtyRampArchivedTexts);
}

void EtyRamp::registerArchiveClass() {
    platform::Archivable::registerClass("EtyRamp", [] { return std::make_shared<EtyRamp>(); });
}
