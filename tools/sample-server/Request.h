#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sampleserver {

// One request as the sample server saw it, for handlers and for the tests that read the log.
struct Request {
    std::string method;  // "POST" or "GET"
    std::string path;    // "poi/fetchCameraRoads" for API posts, else the URL path
    // The decoded form fields of a form POST, the parts of a multipart POST, a GET's query.
    std::map<std::string, std::string> fields;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // as it arrived

    std::optional<std::string> field(const std::string& name) const;
    std::optional<std::string> header(std::string_view name) const;  // any letter case
    std::optional<std::string> cookie(std::string_view name) const;
};

}  // namespace sampleserver
