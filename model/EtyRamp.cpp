#include "model/EtyRamp.h"

#include "model/RecordArchiving.h"

namespace {

constexpr ArchivedText<EtyRamp> kArchivedTexts[] = {
    {"kCodingName", &EtyRamp::name},
    {"kCodingPoiID", &EtyRamp::poiid},
    {"kCodingX", &EtyRamp::x},
    {"kCodingY", &EtyRamp::y},
};

}  // namespace

void EtyRamp::encodeWithCoder(platform::KeyedEncoder& coder) const {
    encodeTexts(coder, *this, kArchivedTexts);
}

void EtyRamp::initWithCoder(const platform::KeyedDecoder& coder) {
    decodeTexts(coder, *this, kArchivedTexts);
}

void EtyRamp::registerArchiveClass() {
    platform::Archivable::registerClass("EtyRamp", [] { return std::make_shared<EtyRamp>(); });
}
