#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A file holding an ordered list of keys, kept up to date from the main thread at a constant cost a
// change: the changes are noted, and the background queue applies them to its own copy of the list and
// writes it atomically. At most one write is in flight, and the last one written holds every change
// noted before it, so a burst of changes costs one write of the latest list.
class KeyListFile {
public:
    // A key takes some 80 bytes of the file (the picture cache's 200 keys some 16 KB); a longer file is
    // damaged, and a longer list is not written.
    static constexpr std::size_t kMaxFileLength = std::size_t{4} << 20;

    // `saved`: the list as it stands; the next write brings the file to it.
    KeyListFile(std::filesystem::path file, std::vector<std::string> saved);

    void append(std::string key);
    void remove(std::string key);
    void clear();
    // Writes the latest list on the calling thread, after any write in flight, and returns once it is
    // on disk: for leaving the foreground and the end of the run, when no background work may follow.
    // False when the file could not be written.
    bool flush();

private:
    struct Ledger;
    enum class Kind { Append, Remove, Clear };
    void note(Kind kind, std::string key);

    std::shared_ptr<Ledger> ledger_;  // shared with the background write, which may outlive this
};
