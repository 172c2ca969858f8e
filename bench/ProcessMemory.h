// The process's resident memory as the kernel counts it.
#pragma once
#include <fstream>
#include <string>

namespace bench {

// A figure of /proc/self/status in megabytes: "VmRSS" now, "VmHWM" the most since the last reset.
inline double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}
inline double residentMegabytes() {
    return statusMegabytes("VmRSS");
}
inline double peakResidentMegabytes() {
    return statusMegabytes("VmHWM");
}

// Starts a new peak from the memory the process holds now; false where the kernel cannot.
inline bool resetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

}  // namespace bench
