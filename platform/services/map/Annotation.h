#pragma once
#include "platform/core/Coordinate.h"

#include <string>

namespace platform {

// A point of interest a map shows: where it lies, in the map's own coordinate system, and what its
// callout says. The map holds annotations by identity: the same object added twice is one annotation.
class Annotation {
public:
    virtual ~Annotation() = default;

    virtual Coordinate2D coordinate() const = 0;
    virtual std::string title() const { return {}; }  // empty: none
    virtual std::string subtitle() const { return {}; }
};

}  // namespace platform
