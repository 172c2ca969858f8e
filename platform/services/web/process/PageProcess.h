#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace platform {

class SliceMemory;

// One running page process: the program beside the app's (traffic-page), started with one end of a socket
// pair and the shared memory it draws slices into. Ending the object ends the process. A spare process,
// started and warmed up, may wait for the next page. Main thread only.
class PageProcess {
public:
    // A started process: the spare if there is one, else a new one; null when none can be started.
    static std::unique_ptr<PageProcess> take();
    // Starts a spare for the next page where none waits. Starting one takes a few hundred milliseconds of
    // processor time, so it is started when a page has been shown, not while one is being read.
    static void keepSpare();
    // Whether a spare waits that has said it is ready.
    static bool isSpareReady();
    ~PageProcess();
    PageProcess(const PageProcess&) = delete;
    PageProcess& operator=(const PageProcess&) = delete;

    int socket() const { return socket_; }
    pid_t pid() const { return pid_; }
    // What it draws slices into; the app may keep it past the process.
    const std::shared_ptr<SliceMemory>& slices() const { return slices_; }
    // The memory it holds in use, from the system's count; none once it cannot be read.
    std::optional<std::size_t> residentBytes() const;

    // The program started: traffic-page in the libexec folder beside the running program's folder.
    static std::filesystem::path program();
    // Another program for the page processes from now on (tests' stand-ins), the spare let go; empty goes
    // back to the app's.
    static void setProgram(const std::filesystem::path& program);

private:
    PageProcess() = default;
    static std::unique_ptr<PageProcess> start();

    pid_t pid_ = -1;
    int socket_ = -1;
    int memoryCount_ = -1;  // its /proc statm
    std::shared_ptr<SliceMemory> slices_;
};

}  // namespace platform
