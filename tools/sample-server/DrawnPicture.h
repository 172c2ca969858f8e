#pragma once
#include "platform/core/Bytes.h"

#include <functional>
#include <string>

namespace sampleserver {

class SampleServer;
struct Request;

// Serves a generated picture at `path` ("/pictures/..."), drawn on its first request and then kept
// for the life of the process. The city has dozens of pictures and drawing one takes milliseconds,
// while most requests never look at them.
void serveDrawnPicture(SampleServer& server, const std::string& path, std::function<platform::Bytes()> draw,
                       std::string contentType = "image/jpeg");

// The full address of a path on this server, under the host the client used to reach it.
std::string addressOn(const Request& request, const std::string& path);

}  // namespace sampleserver
