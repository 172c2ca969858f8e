#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
}

// The files of one drop on a report form: read in order as the album's chooser reads a choice and kept
// as a chosen photo is, then put into the form's photos. The files the form does not take, for want of
// a slot or for being no picture, are named in one message.
class DroppedPhotos {
public:
    explicit DroppedPhotos(std::vector<std::filesystem::path> files);

    // Reads the files in order until `room` pictures are read; the files after them are not read at all.
    // Off the main thread.
    void read(size_t room);
    // Puts the pictures read into `photos`: the first in place of photo `index` when there is one, the
    // others after the last while there are fewer than the most a report takes. Returns what the form
    // says of the files it did not take; empty when it took them all.
    std::string placeInto(std::vector<std::shared_ptr<platform::Image>>& photos, int index);

private:
    struct Read {
        std::filesystem::path file;
        std::shared_ptr<platform::Image> picture;  // null: no picture
    };
    std::string leftOverMessage() const;

    std::vector<std::filesystem::path> files_;
    std::vector<Read> read_;
    std::vector<std::filesystem::path> taken_;
};
