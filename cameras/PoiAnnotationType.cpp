/*
 * Finds a map point's marker picture by using its type as an index; a type outside 0 to 11, such
 * as 12, gets entry 0.
 */
#include "cameras/PoiAnnotationType.h"

#include <array>
#include <cstddef>

const char* poiAnnotationImageName(int type) {
    // The order must match the enum values.
    static constexpr std::array<const char*, 12> kImages{
        "newArrowPoiZhongDaDui", "newArrowPoiCCTV", "newArrowPoiAccident",      "newArrowPoiConstruction",
        "newArrowPoiKuaiPei",    "newArrowPoiVMS",  "newArrowPoiDaDuiZhongDui", "newArrowPoiCFTingChe",
        "newArrowPoiReport",     "newArrowPoiTJYY", "newArrowPoiJKKC",          "newArrowPoiCGS"};
    return type >= 0 && type < int(kImages.size()) ? kImages[std::size_t(type)] : kImages[0];
}
