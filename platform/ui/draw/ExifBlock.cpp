#include "platform/ui/draw/ExifBlock.h"

#include <algorithm>
#include <array>

#include <libexif/exif-data.h>

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 6> kExifHeader = {'E', 'x', 'i', 'f', 0, 0};

}  // namespace

void ExifBlock::Release::operator()(_ExifData* data) const {
    exif_data_unref(data);
}

ExifBlock::ExifBlock(std::span<const std::uint8_t> app1) {
    if (app1.size() <= kExifHeader.size() ||
        !std::equal(kExifHeader.begin(), kExifHeader.end(), app1.begin()))
        return;
    data_.reset(exif_data_new());
    if (!data_) return;
    // Read what the file says; the fix-ups that follow the standard would invent entries it lacks.
    exif_data_unset_option(data_.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    // libexif checks the thumbnail's offset and length against the block before it keeps a copy.
    exif_data_load_data(data_.get(), app1.data(), static_cast<unsigned int>(app1.size()));
}

ExifBlock::~ExifBlock() = default;

int ExifBlock::orientation() const {
    if (!data_) return 0;
    const ExifEntry* entry = exif_content_get_entry(data_->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2) return 0;
    return exif_get_short(entry->data, exif_data_get_byte_order(data_.get()));
}

std::span<const std::uint8_t> ExifBlock::thumbnail() const {
    if (!data_ || !data_->data) return {};
    return {data_->data, data_->size};
}

}  // namespace platform
