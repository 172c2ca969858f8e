#pragma once
#include "platform/core/Bytes.h"
#include "tools/sample-server/PictureCanvas.h"

#include <string>

namespace sampleserver {

// A roadside photo of a message: sky, the road with its lane marks, the kind of message, the road and
// the time. JPEG bytes, 480 x 320.
platform::Bytes drawMessagePicture(const std::string& category, const std::string& roadName,
                                   const std::string& time, PictureCanvas::Colour accent);

}  // namespace sampleserver
