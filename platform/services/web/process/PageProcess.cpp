#include "platform/services/web/process/PageProcess.h"

#include "platform/core/AppHome.h"
#include "platform/services/web/process/ChildReaper.h"
#include "platform/services/web/process/SliceMemory.h"
#include "platform/services/web/wire/PageBounds.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {

namespace {

std::filesystem::path& chosenProgram() {
    static std::filesystem::path program;
    return program;
}

// Read once: the running program does not move.
const std::filesystem::path& appsProgram() {
    static const std::filesystem::path program = [] {
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        return self.parent_path().parent_path() / "libexec" / "traffic-page";
    }();
    return program;
}

// The spare process kept started for the next page; it runs the program chosen when it was started, as
// another choice lets it go.
std::unique_ptr<PageProcess>& spare() {
    static auto* kept = new std::unique_ptr<PageProcess>;  // never destroyed: at exit its socket closes
    return *kept;
}

// The app's own environment, with the package it reads its fonts from. The sanitizer's quarantine of freed
// memory would count against the process's memory bound, and a process that is killed has no leaks worth
// reporting.
std::vector<std::string> environmentOfProcess() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (!std::string_view(*entry).starts_with("TRAFFIC_APP_RESOURCES=")) environment.emplace_back(*entry);
    }
    environment.push_back("TRAFFIC_APP_RESOURCES=" + AppHome::resources().string());
#if defined(__SANITIZE_ADDRESS__)
    std::string options = "ASAN_OPTIONS=quarantine_size_mb=16:detect_leaks=0:allocator_may_return_null=1";
    for (std::string& entry : environment) {
        if (entry.starts_with("ASAN_OPTIONS=")) {
            options += ":" + entry.substr(13);
            entry.clear();
        }
    }
    std::erase(environment, std::string());
    environment.push_back(options);
#endif
    return environment;
}

struct Descriptors {
    int parent = -1, child = -1;
    ~Descriptors() {
        for (int descriptor : {parent, child})
            if (descriptor >= 0) close(descriptor);
    }
};

pid_t spawn(const std::filesystem::path& program, const Descriptors& descriptors, int slices) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, descriptors.child, PageBounds::kSocketDescriptor);
    posix_spawn_file_actions_adddup2(&actions, slices, PageBounds::kSliceDescriptor);
    posix_spawn_file_actions_addclosefrom_np(&actions, PageBounds::kSliceDescriptor + 1);
    std::vector<std::string> environment = environmentOfProcess();
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

}  // namespace

std::unique_ptr<PageProcess> PageProcess::take() {
    auto process = std::move(spare());
    return process ? std::move(process) : start();
}

void PageProcess::keepSpare() {
    if (!spare()) spare() = start();
}

// Its first words wait unread on the socket until a page takes it.
bool PageProcess::isSpareReady() {
    if (!spare()) return false;
    pollfd socket{spare()->socket_, POLLIN, 0};
    return poll(&socket, 1, 0) == 1 && (socket.revents & POLLIN);
}

std::unique_ptr<PageProcess> PageProcess::start() {
    Descriptors descriptors;
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return nullptr;
    descriptors.parent = pair[0];
    descriptors.child = pair[1];
    auto slices = SliceMemory::create();
    if (!slices) return nullptr;
    const pid_t pid = spawn(program(), descriptors, slices->descriptor());
    slices->closeDescriptor();
    if (pid < 0) return nullptr;
    fcntl(descriptors.parent, F_SETFL, fcntl(descriptors.parent, F_GETFL) | O_NONBLOCK);
    std::unique_ptr<PageProcess> process(new PageProcess);
    process->pid_ = pid;
    process->socket_ = std::exchange(descriptors.parent, -1);
    process->slices_ = std::move(slices);
    process->memoryCount_ = open(("/proc/" + std::to_string(pid) + "/statm").c_str(), O_RDONLY | O_CLOEXEC);
    return process;
}

PageProcess::~PageProcess() {
    ChildReaper::shared().end(pid_);
    close(socket_);
    if (memoryCount_ >= 0) close(memoryCount_);
}

// Read again from its start through the descriptor kept open: the check comes every few tens of
// milliseconds while the process works.
std::optional<std::size_t> PageProcess::residentBytes() const {
    char text[128];
    const ssize_t length = memoryCount_ < 0 ? -1 : pread(memoryCount_, text, sizeof text - 1, 0);
    if (length <= 0) return std::nullopt;
    text[length] = '\0';
    unsigned long long size = 0, resident = 0;
    if (std::sscanf(text, "%llu %llu", &size, &resident) != 2) return std::nullopt;
    return std::size_t(resident) * std::size_t(sysconf(_SC_PAGESIZE));
}

std::filesystem::path PageProcess::program() {
    return chosenProgram().empty() ? appsProgram() : chosenProgram();
}

void PageProcess::setProgram(const std::filesystem::path& program) {
    chosenProgram() = program;
    spare().reset();
}

}  // namespace platform
