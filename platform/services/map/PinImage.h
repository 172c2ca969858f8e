#pragma once
#include <memory>

namespace platform {

class Image;

// The map's own marker for an annotation whose delegate gives no view: a red pin, its point at the
// bottom middle. Drawn once, at scale 2.
std::shared_ptr<const Image> standardPinImage();

}  // namespace platform
