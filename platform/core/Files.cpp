/*
 * Reads files whole or in part up to a bound, replaces them atomically, moves unwanted ones aside
 * and measures sizes. Both bounded reads share one routine and differ only in the rule that turns
 * the file's size into a length to read. Failures come back as an empty optional or false rather
 * than as exceptions from the file calls. A write passes through a temporary sibling file, and the
 * target changes only at the final rename.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace platform {

void (*atomicWriteMidpointHook)() = nullptr;

namespace {

// A single write may accept only part of the data, so the pointer and the remaining size advance
// by what was taken: of 10 bytes with 4 written, the next call offers the last 6. A call
// interrupted by a signal is repeated.
bool writeAll(int fd, const std::uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

// The process id keeps two processes apart and the atomic counter two calls within one process:
// the first call in process 7 for "a.json" gives ".a.json.tmp-7-0". Staying in the target's folder
// keeps the later rename within one directory.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.parent_path() / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter++));
}

// A rename is recorded in the folder, so the folder is flushed too. An empty path, the parent of a
// bare file name, means the current folder. Failure is not reported.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Sized from the file and read in large blocks: a photo of megabytes is one allocation and a few reads.
// Non-blocking, so a FIFO named like a file is refused instead of waiting for a writer. `lengthToRead`
// tells from the file's size how much of it to read, or nothing to refuse it unread.
template <typename LengthToRead>
std::optional<Bytes> readRegularFile(const std::filesystem::path& path, LengthToRead lengthToRead) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // The open descriptor is examined rather than the path, so the type and size belong to the
    // very file read below.
    const std::optional<std::size_t> length = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
                                                  ? lengthToRead(std::uintmax_t(info.st_size))
                                                  : std::nullopt;
    if (!length) {
        ::close(fd);
        return std::nullopt;
    }
    Bytes bytes(*length);
    std::size_t filled = 0;
    bool failed = false;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        failed = got < 0;
        // Zero means the end came before the expected length, which is no failure; a negative
        // count is.
        if (got <= 0) break;
        filled += std::size_t(got);
    }
    ::close(fd);
    if (failed) return std::nullopt;
    bytes.resize(filled);  // the file was cut short while we read it
    return bytes;
}

}  // namespace

std::optional<Bytes> readFileHead(const std::filesystem::path& path, std::size_t limit) {
    return readRegularFile(path, [limit](std::uintmax_t size) -> std::optional<std::size_t> {
        // The minimum is taken in the wide type before narrowing: a limit of 10 gives 4 for a
        // 4-byte file.
        return std::size_t(std::min<std::uintmax_t>(size, limit));
    });
}

std::optional<Bytes> readFileOfAtMost(const std::filesystem::path& path, std::size_t maxLength) {
    return readRegularFile(path, [maxLength](std::uintmax_t size) -> std::optional<std::size_t> {
        if (size > maxLength) return std::nullopt;
        return std::size_t(size);
    });
}

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         unsigned permissions) {
    const auto temporary = temporaryPathFor(path);
    // O_EXCL refuses a name that already exists, so no other file is overwritten.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (fd < 0) return false;
    ::fchmod(fd, permissions);  // the umask must not widen or narrow what the caller asked for
    // Written in two parts so the hook runs with the file incomplete: 5 bytes go as 2, then 3.
    const size_t half = bytes.size() / 2;
    bool ok = writeAll(fd, bytes.data(), half);
    if (ok && atomicWriteMidpointHook) atomicWriteMidpointHook();
    ok = ok && writeAll(fd, bytes.data() + half, bytes.size() - half);
    // The contents must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data.
    ok = ok && ::fsync(fd) == 0;
    // Close comes first in the expression so that the descriptor is released even after an earlier
    // failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(path.parent_path());
    return true;
}

bool setAside(const std::filesystem::path& path) {
    std::error_code error;
    auto aside = std::filesystem::path(path.string() + ".corrupt");
    // The link itself is examined, so a dangling symbolic link also counts as a taken name. The
    // names tried are ".corrupt", ".corrupt-2", ".corrupt-3" and so on.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
        aside = std::filesystem::path(path.string() + ".corrupt-" + std::to_string(n));
    }
    std::filesystem::rename(path, aside, error);
    return !error;
}

std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

std::uintmax_t folderSize(const std::filesystem::path& path) {
    std::error_code error;
    std::uintmax_t total = 0;
    for (std::filesystem::recursive_directory_iterator it(path, error), end; !error && it != end;
         it.increment(error)) {
        // An error left here does not end the walk, because the increment sets the error anew
        // before the loop tests it.
        if (!it->is_regular_file(error)) continue;
        const std::uintmax_t size = it->file_size(error);
        if (!error) total += size;  // a file gone or unreadable since it was listed adds nothing, not -1
    }
    return total;
}

}  // namespace platform
