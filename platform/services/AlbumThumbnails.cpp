#include "platform/services/AlbumThumbnails.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/services/AlbumPictures.h"
#include "platform/ui/draw/EmbeddedThumbnail.h"
#include "platform/ui/draw/Image.h"

#include <algorithm>
#include <new>

namespace platform {

namespace {

// The middle square of the picture, no larger than `side` pixels across.
std::shared_ptr<Image> middleSquare(const Image& picture, int side) {
    const int square = std::min(picture.width(), picture.height());
    const int left = (picture.width() - square) / 2, top = (picture.height() - square) / 2;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(size_t(square) * size_t(square));
    for (int y = top; y < top + square; ++y) {
        const auto row =
            picture.pixels().begin() + std::ptrdiff_t(size_t(y) * size_t(picture.width()) + size_t(left));
        pixels.insert(pixels.end(), row, row + square);
    }
    auto cut = Image::fromPixels(square, square, std::move(pixels));
    if (!cut || square <= side) return cut;
    return cut->resized(side, side);
}

}  // namespace

AlbumThumbnails::AlbumThumbnails(int pixelSide, std::size_t keep) : pixelSide_(pixelSide), keepLimit_(keep) {}

// A camera's photo carries a thumbnail in its first kilobytes, so megabytes are read and decoded only for
// pictures without one, or with one under half the grid's size (it would show blurred). Memory running out
// on the background queue leaves the file without a thumbnail rather than ending the app.
std::shared_ptr<Image> AlbumThumbnails::make(const std::filesystem::path& file, int pixelSide) try {
    auto head = readFileHead(file, EmbeddedThumbnail::kHeadLength);
    if (!head) return nullptr;
    if (const auto embedded = EmbeddedThumbnail::decodeUpright(*head);
        embedded && std::min(embedded->width(), embedded->height()) * 2 >= pixelSide)
        return middleSquare(*embedded, pixelSide);
    const auto bytes = head->size() < EmbeddedThumbnail::kHeadLength
                           ? std::move(head)
                           : readFileOfAtMost(file, AlbumPictures::kMaxFileLength);
    const auto picture = bytes ? Image::decodeCovering(*bytes, pixelSide, pixelSide, Image::kMaxPixels,
                                                       Image::JpegSource::PhotoFile)
                               : nullptr;
    return picture ? middleSquare(*picture, pixelSide) : nullptr;
} catch (const std::bad_alloc&) {
    return nullptr;
}

AlbumThumbnails::Ticket AlbumThumbnails::ask(const std::filesystem::path& file, Done done) {
    if (const auto found = kept_.find(file.string()); found != kept_.end()) {
        recency_.splice(recency_.begin(), recency_, found->second.recency);
        done(found->second.thumbnail);
        return nullptr;
    }
    auto ticket = std::make_shared<int>(0);
    dispatchBackground([file, side = pixelSide_, weakTicket = std::weak_ptr<int>(ticket),
                        weakSelf = std::weak_ptr<int>(alive_), this, done = std::move(done)] {
        // A row that scrolled away before its turn came costs nothing.
        if (weakTicket.expired()) return;
        auto thumbnail = make(file, side);
        dispatchMain([=, this, thumbnail = std::move(thumbnail)] {
            if (weakSelf.expired()) return;
            keep(file, thumbnail);
            if (!weakTicket.expired()) done(thumbnail);
        });
    });
    return ticket;
}

void AlbumThumbnails::keep(const std::filesystem::path& file, std::shared_ptr<Image> thumbnail) {
    if (kept_.contains(file.string())) return;
    recency_.push_front(file);
    kept_.emplace(file.string(), Kept{std::move(thumbnail), recency_.begin()});
    while (kept_.size() > keepLimit_) {
        kept_.erase(recency_.back().string());
        recency_.pop_back();
    }
}

}  // namespace platform
