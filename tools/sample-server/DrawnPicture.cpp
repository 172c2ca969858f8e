/*
 * Answers a path with a picture drawn on demand: the route's handler asks one process-wide map for
 * the bytes and draws them if the path is not there yet. The path alone is the key, so two routes
 * with the same path share the first picture drawn, even on different servers.
 */
#include "tools/sample-server/DrawnPicture.h"

#include "tools/sample-server/SampleServer.h"

#include <map>
#include <mutex>

namespace sampleserver {

namespace {

// Pictures are fixed by their path, so one drawing serves every server of the process.
class DrawnPictures {
public:
    static DrawnPictures& shared() {
        static DrawnPictures pictures;
        return pictures;
    }

    std::string bytesOf(const std::string& path, const std::function<platform::Bytes()>& draw) {
        // Held while drawing too, so simultaneous first requests draw once; `draw` must not come
        // back here, as the mutex is not recursive.
        std::lock_guard lock(mutex_);
        auto found = drawn_.find(path);
        if (found == drawn_.end()) found = drawn_.emplace(path, platform::textOf(draw())).first;
        return found->second;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> drawn_;
};

}  // namespace

void serveDrawnPicture(SampleServer& server, const std::string& path, std::function<platform::Bytes()> draw,
                       std::string contentType) {
    server.handle(path, [path, draw = std::move(draw), contentType = std::move(contentType)](const Request&) {
        return Answer::raw(200, contentType, DrawnPictures::shared().bytesOf(path, draw));
    });
}

std::string addressOn(const Request& request, const std::string& path) {
    return "http://" + request.header("Host").value_or("127.0.0.1") + path;
}

}  // namespace sampleserver
