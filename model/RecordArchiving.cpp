#include "model/RecordArchiving.h"

void encodeImage(platform::KeyedEncoder& coder, std::string_view key,
                 const std::shared_ptr<platform::Image>& image) {
    if (image) coder.encode(key, platform::ArchiveValue(image->archived()));
}

std::shared_ptr<platform::Image> decodeImage(const platform::KeyedDecoder& coder, std::string_view key) {
    const auto value = coder.decode(key);
    const auto* archived = value ? value->asImage() : nullptr;
    return archived ? platform::Image::fromArchived(*archived) : nullptr;
}
