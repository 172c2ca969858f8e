#pragma once
#include <cstddef>
#include <filesystem>

namespace platform {

// The application's sandbox: documents, caches and library folders under one root, and the bundle's
// resources. The root comes from TRAFFIC_APP_HOME (else ~/.local/share/traffic-info); tests point it
// at a temporary folder. The resources come from TRAFFIC_APP_RESOURCES, else the package the build
// assembles (resources/ and the drawn images).
class AppHome {
public:
    static std::filesystem::path root();
    static void setRoot(std::filesystem::path root);

    // Each folder is created on first use.
    static std::filesystem::path documents();
    static std::filesystem::path caches();
    static std::filesystem::path library();

    static std::filesystem::path resources();
    static void setResources(std::filesystem::path resources);
    // The build writes the resources, the longest being the pinyin readings of some 400 KB; a resource
    // longer than this is not one of ours and reads as missing.
    static constexpr std::size_t kMaxResourceLength = std::size_t{8} << 20;
};

}  // namespace platform
