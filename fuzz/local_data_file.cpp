// Reads bytes as each kind of local data file the model loads: every record list, the bank list, a
// version record, the map-tip text and the intro image.
#include "model/ArchivableRecords.h"
#include "model/EtyModal.h"
#include "platform/core/KeyedUnarchiver.h"

#include <cstddef>
#include <cstdint>

namespace {

template <class Value>
void decodeAs(const platform::ArchiveValue& root) {
    Value value;
    decodeLocalValue(root, value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    registerArchivableRecords();
    const auto root = platform::KeyedUnarchiver::unarchive({data, size});
    if (!root) return 0;
    decodeAs<EtyTrafficEyesList>(*root);
    decodeAs<EtyCCTVList>(*root);
    decodeAs<EtyRampList>(*root);
    decodeAs<platform::ArchiveList>(*root);
    decodeAs<EtyLocalRenderSimPicList>(*root);
    decodeAs<EtyLocalRenderLinkList>(*root);
    decodeAs<EtySimPicRoadRelationList>(*root);
    decodeAs<EtyVerson>(*root);
    if (const auto* image = root->asImage()) platform::Image::fromArchived(*image);
    return 0;
}
