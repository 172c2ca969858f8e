#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

namespace platform {

class Image;

// Square thumbnails of picture files for the picture chooser's grid. Each is decoded on the background
// queue, from the thumbnail a camera stores in the photo's Exif block when it has one large enough, else
// with the JPEG's DCT scaling (a large photo is never decoded whole), and cut to the middle square;
// the most recently asked `keep` are kept and older ones dropped, so memory stays bounded however many
// pictures the folder holds. Main thread only.
class AlbumThumbnails {
public:
    // A ticket for one asked thumbnail: dropping it drops the asking, and a decode not yet begun is skipped.
    using Ticket = std::shared_ptr<void>;
    using Done = std::function<void(const std::shared_ptr<Image>&)>;

    AlbumThumbnails(int pixelSide, std::size_t keep);

    // The kept thumbnail at once (`done` runs now and no ticket comes back), else a ticket while it is
    // decoded; `done` gets null for a file that is no picture we read.
    Ticket ask(const std::filesystem::path& file, Done done);

    std::size_t keptCount() const { return kept_.size(); }

    // The thumbnail of a file as the grid shows it, made on the calling thread; null for no picture.
    static std::shared_ptr<Image> make(const std::filesystem::path& file, int pixelSide);

private:
    struct Kept {
        std::shared_ptr<Image> thumbnail;  // null: the file is no picture
        std::list<std::filesystem::path>::iterator recency;
    };
    void keep(const std::filesystem::path& file, std::shared_ptr<Image> thumbnail);

    int pixelSide_;
    std::size_t keepLimit_;
    std::list<std::filesystem::path> recency_;  // most recently asked first
    std::unordered_map<std::string, Kept> kept_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // decodes that finish after us are dropped
};

}  // namespace platform
