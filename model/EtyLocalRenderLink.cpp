/*
 * Stores one road-link marker in a keyed archive and reads it back, field by field. The same key
 * constants serve both directions, so a field added to one method needs its counterpart in the
 * other.
 */
#include "model/EtyLocalRenderLink.h"

#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

namespace {

// These texts are part of the stored file format: after a change here, values in files already
// written are no longer found under their keys.
constexpr std::string_view kLinkIDKey = "kCodinglinkID";
constexpr std::string_view kCoorXKey = "kCodingcoorX";
constexpr std::string_view kCoorYKey = "kCodingcoorY";
constexpr std::string_view kStatisTypeKey = "kCodingstatisType";
constexpr std::string_view kMapIDKey = "kCodingmapid";

}  // namespace

void EtyLocalRenderLink::encodeWithCoder(platform::KeyedEncoder& coder) const {
    coder.encodeString(kLinkIDKey, linkID);
    coder.encodeString(kCoorXKey, coorX);
    coder.encodeString(kCoorYKey, coorY);
    // The state is a plain integer, unlike the optional texts around it, so it cannot be absent;
    // -1 is stored like any other code.
    coder.encodeInt32(kStatisTypeKey, statisType);
    coder.encodeString(kMapIDKey, mapid);
}

void EtyLocalRenderLink::initWithCoder(const platform::KeyedDecoder& coder) {
    linkID = coder.decodeString(kLinkIDKey);
    coorX = coder.decodeString(kCoorXKey);
    coorY = coder.decodeString(kCoorYKey);
    statisType = coder.decodeInt32(kStatisTypeKey);
    mapid = coder.decodeString(kMapIDKey);
}

void EtyLocalRenderLink::registerArchiveClass() {
    platform::Archivable::registerClass("EtyLocalRenderLink",
                                        [] { return std::make_shared<EtyLocalRenderLink>(); });
}
