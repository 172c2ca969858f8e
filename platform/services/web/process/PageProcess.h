#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace platform {

// One running page process: the program beside the app's (traffic-page), started with one end of a socket
// pair and the shared memory it draws slices into. Ending the object ends the process. One started
// process is kept warm for the next page. Main thread only.
class PageProcess {
public:
    // A started process: the warm one if it is there, else a new one; null when none can be started.
    static std::unique_ptr<PageProcess> take();
    ~PageProcess();
    PageProcess(const PageProcess&) = delete;
    PageProcess& operator=(const PageProcess&) = delete;

    int socket() const { return socket_; }
    pid_t pid() const { return pid_; }
    const std::uint8_t* slice() const { return slice_; }
    // The memory it holds in use, from the system's count; none once it cannot be read.
    std::optional<std::size_t> residentBytes() const;

    // The program started: traffic-page in the libexec folder beside the running program's folder.
    static std::filesystem::path program();
    // Another program for the page processes from now on (tests' stand-ins); empty goes back to the app's.
    static void setProgram(const std::filesystem::path& program);

private:
    PageProcess() = default;
    static std::unique_ptr<PageProcess> start();

    pid_t pid_ = -1;
    int socket_ = -1;
    std::uint8_t* slice_ = nullptr;
};

}  // namespace platform
