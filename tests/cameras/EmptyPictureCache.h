#pragma once
#include "model/ZelCacheImage.h"

#include <filesystem>
#include <system_error>

namespace testsupport {

// The app's one picture cache lives as long as the program, over the caches folder of the test that
// first used it. While one of these lives the cache starts empty, with that folder in place so that
// stores succeed; at the end it is emptied and the folder goes again. Make it after the test's home.
class EmptyPictureCache {
public:
    EmptyPictureCache() : folder_(ZelCacheImage::sharedObj().createPath("")) {
        std::filesystem::create_directories(folder_);
        ZelCacheImage::sharedObj().clearCache();
    }
    ~EmptyPictureCache() {
        ZelCacheImage::sharedObj().clearCache();
        std::error_code ignored;  // a key-list write of the cache may still land; nothing else goes there
        std::filesystem::remove_all(folder_, ignored);
    }
    EmptyPictureCache(const EmptyPictureCache&) = delete;
    EmptyPictureCache& operator=(const EmptyPictureCache&) = delete;

private:
    std::filesystem::path folder_;
};

}  // namespace testsupport
