// The app binary run headless on a host script in a process of its own, for the benches that time what
// a person waits for from outside the app: a fresh folder for each run (the app's home, its script and
// the folder its frames are written to), the process started with its output discarded, and the frame
// the script ends with seen as its file appears.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

namespace fs = std::filesystem;

inline fs::path appBinary() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "traffic-app";
}

class AppRunFolder {
public:
    // The script, then a shot of the screen into frames().
    explicit AppRunFolder(const std::string& script) {
        fs::remove_all(root_);
        fs::create_directories(home());
        fs::create_directories(frames());
        std::ofstream(scriptPath()) << script << "shot " << (frames() / "frame.png").string() << "\n";
    }
    ~AppRunFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    AppRunFolder(const AppRunFolder&) = delete;
    AppRunFolder& operator=(const AppRunFolder&) = delete;
    fs::path home() const { return root_ / "home"; }
    fs::path frames() const { return root_ / "frames"; }
    fs::path scriptPath() const { return root_ / "run.script"; }

private:
    fs::path root_ = fs::temp_directory_path() / ("app-run-" + std::to_string(getpid()));
};

// Runs the app on the folder's script in a new process with its output discarded; the process id, or
// -1. The child only calls what is safe between fork and exec, since a server's threads may run in this
// process.
inline pid_t startApp(const AppRunFolder& folder) {
    setenv("TRAFFIC_APP_HOME", folder.home().c_str(), 1);
    const std::string binary = appBinary().string();
    const std::string script = folder.scriptPath().string();
    const std::array<const char*, 4> arguments{binary.c_str(), "--script", script.c_str(), nullptr};
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(binary.c_str(), const_cast<char* const*>(arguments.data()));
        _exit(127);
    }
    if (quiet >= 0) close(quiet);
    return pid;
}

// Watches the folder for the first file made in it; -1 when it cannot.
inline int watchForFiles(const fs::path& folder) {
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch >= 0 && inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0) {
        close(watch);
        return -1;
    }
    return watch;
}

// Waits for the first file to appear in the folder being watched, or for the process to end first.
inline bool waitForFrame(int watch, pid_t pid, int giveUpMilliseconds) {
    const int exited = int(syscall(SYS_pidfd_open, pid, 0));
    std::array<pollfd, 2> waits{{{watch, POLLIN, 0}, {exited, POLLIN, 0}}};
    const bool ready = poll(waits.data(), exited >= 0 ? 2 : 1, giveUpMilliseconds) > 0;
    if (exited >= 0) close(exited);
    return ready && (waits[0].revents & POLLIN) != 0;
}

}  // namespace bench
