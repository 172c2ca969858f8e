#pragma once
#include "platform/net/HttpTransport.h"

#include <curl/curl.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
EasyHandle newEasyHandle();

// One request on a curl easy handle: the handle set up for it, and the answer it collects. curl keeps
// pointers into it while the transfer runs, so it stays where it was made.
class CurlTransfer {
public:
    struct Settings {
        CURLSH* share = nullptr;
        HttpTimeouts timeouts;
        const std::atomic<bool>* stopping = nullptr;  // the transport is shutting down
        std::uint64_t generation = 0;                 // the run loop generation that asked for it

        // Whether the run loop that asked has been reset or the transport is shutting down.
        bool isUnwanted() const;
    };

    CurlTransfer(EasyHandle easy, HttpRequest request, Settings settings);
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return easy_.get(); }
    // What the ended transfer brought, given how curl ended it.
    HttpResponse response(CURLcode code);
    // The handle back, cleared for another request; its connections stay open.
    EasyHandle release();

    bool isUnwanted() const { return settings_.isUnwanted(); }

private:
    void configure();
    static size_t receiveBody(char* data, size_t size, size_t count, void* transfer);
    bool keepBody(std::string_view part);

    using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
    EasyHandle easy_;
    Settings settings_;
    HttpRequest request_;
    HeaderList headers_;
    std::string body_;
    std::string location_;
    bool bodyTooLong_ = false;
    std::array<char, CURL_ERROR_SIZE> error_{};
};

HttpResponse transportFailure(std::string text);

}  // namespace platform
