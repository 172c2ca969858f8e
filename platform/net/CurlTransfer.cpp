#include "platform/net/CurlTransfer.h"

#include "platform/core/RunLoop.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {

namespace {

// Picture addresses may be answered with a redirect, which the phone follows; a loop must still end.
constexpr long kMaxRedirects = 5;

bool hasHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    }
    return false;
}

curl_slist* headerList(const HttpRequest& request) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // curl would wait for "100 Continue" before sending a larger body (photos travel as Base64 form
    // fields), costing a round trip the server never asked for.
    list = curl_slist_append(list, "Expect:");
    // curl labels every POST as a form on its own; a request that names no type must go without one.
    if (request.method == HttpMethod::Post && !hasHeader(request.headers, "Content-Type"))
        list = curl_slist_append(list, "Content-Type:");
    return list;
}

// Keeps the Location header as it came: curl cannot make an absolute address of every one ("http://?code=1"
// for a login's return), and the web view must still see it.
size_t keepLocation(char* data, size_t size, size_t count, void* target) {
    const std::string_view line(data, size * count);
    constexpr std::string_view kName = "location:";
    if (line.size() > kName.size() &&
        std::equal(kName.begin(), kName.end(), line.begin(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
        std::string_view value = line.substr(kName.size());
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.remove_suffix(1);
        *static_cast<std::string*>(target) = value;
    }
    return size * count;
}

// Ends a transfer when the transport shuts down or the run loop that asked for it has been reset.
int abortWhenUnwanted(void* transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const CurlTransfer*>(transfer)->isUnwanted() ? 1 : 0;
}

// curl reads 0 as "no limit of ours"; so do nonsense values (negative, NaN), and huge ones are capped.
long milliseconds(double seconds) {
    return seconds > 0 ? static_cast<long>(std::min(seconds, 1e6) * 1000) : 0;
}

}  // namespace

EasyHandle newEasyHandle() {
    return EasyHandle(curl_easy_init(), &curl_easy_cleanup);
}

HttpResponse transportFailure(std::string text) {
    HttpResponse response;
    response.transportError = std::move(text);
    return response;
}

CurlTransfer::CurlTransfer(EasyHandle easy, HttpRequest request, Settings settings)
    : easy_(std::move(easy)),
      settings_(settings),
      request_(std::move(request)),
      headers_(headerList(request_), &curl_slist_free_all) {
    configure();
}

bool CurlTransfer::Settings::isUnwanted() const {
    return stopping->load() || generation != RunLoop::main().generation();
}

void CurlTransfer::configure() {
    CURL* curl = easy_.get();
    const HttpTimeouts& limits = settings_.timeouts;
    curl_easy_setopt(curl, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Like the phone, a POST answered 301, 302 or 303 goes on as a GET; 307 and 308 post again.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request_.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_PROXY, "");  // always direct: no proxy picked up from the environment
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SHARE, settings_.share);
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");  // turns the cookie engine on, reading no file
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits.connectSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, milliseconds(limits.totalSeconds));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenUnwanted);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers_.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, keepLocation);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &location_);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_.data());
    curl_easy_setopt(curl, CURLOPT_PRIVATE, this);
    if (request_.method == HttpMethod::Post) {
        const std::string_view body = request_.body ? std::string_view(*request_.body) : "";
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    }
}

size_t CurlTransfer::receiveBody(char* data, size_t size, size_t count, void* transfer) {
    const size_t length = size * count;
    return static_cast<CurlTransfer*>(transfer)->keepBody({data, length}) ? length : 0;
}

// A body that would pass the limit ends the transfer with a write error, at its first part when its
// announced length passes it. The first part makes room for the whole announced body, so a large one
// is not moved each time it outgrows its buffer.
bool CurlTransfer::keepBody(std::string_view part) {
    const size_t limit = std::min(request_.maxBodyLength.value_or(HttpTransport::kMaxBodyLength),
                                  HttpTransport::kMaxBodyLength);
    curl_off_t announced = -1;
    if (body_.empty()) curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (body_.size() + part.size() > limit || (announced > 0 && static_cast<size_t>(announced) > limit)) {
        bodyTooLong_ = true;
        return false;
    }
    if (announced > 0) body_.reserve(static_cast<size_t>(announced));
    body_.append(part);
    return true;
}

HttpResponse CurlTransfer::response(CURLcode code) {
    if (code != CURLE_OK) {
        HttpResponse failure = transportFailure(error_[0] ? error_.data() : curl_easy_strerror(code));
        failure.bodyTooLong = bodyTooLong_;
        return failure;
    }
    CURL* curl = easy_.get();
    HttpResponse response;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    char* contentType = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType) response.contentType = contentType;
    char* redirect = nullptr;
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirect);
    if (redirect) {
        response.redirectUrl = redirect;
    } else if (response.status / 100 == 3) {
        response.redirectUrl = location_;
    }
    response.body = std::move(body_);
    return response;
}

EasyHandle CurlTransfer::release() {
    // curl_easy_reset forgets the list of cookie files without freeing it; letting go of it first keeps
    // the shared cookies and stops that leak.
    curl_easy_setopt(easy_.get(), CURLOPT_COOKIEFILE, nullptr);
    curl_easy_reset(easy_.get());  // keeps the handle's open connections
    return std::move(easy_);
}

}  // namespace platform
