#pragma once
#include "cameras/PoiAnnotationType.h"
#include "platform/services/map/PointAnnotation.h"

#include <any>

// A point of the map screens: its PoiAnnotationType and what it stands for (the entity of a layer
// point, or the address text of a search hit).
class PoiAnnotation : public platform::PointAnnotation {
public:
    using PointAnnotation::PointAnnotation;

    int type = PoiAnnotationTypeSinglePlace;
    std::any bringObj;
};
