#pragma once

// What a map point stands for: 0 a single place (an address-search hit, the one place of a place map),
// 1 to 11 the eleven server layers of the map screen.
enum PoiAnnotationType : int {
    PoiAnnotationTypeSinglePlace = 0,
    PoiAnnotationTypeCCTV = 1,
    PoiAnnotationTypeAccident = 2,
    PoiAnnotationTypeConstruction = 3,
    PoiAnnotationTypeKuaiPei = 4,
    PoiAnnotationTypeVMS = 5,
    PoiAnnotationTypeZhongDaDui = 6,
    PoiAnnotationTypeCFTingChe = 7,
    PoiAnnotationTypeReport = 8,
    PoiAnnotationTypeTJYY = 9,
    PoiAnnotationTypeJKKC = 10,
    PoiAnnotationTypeCGS = 11,
};

// The marker picture of each type.
const char* poiAnnotationImageName(int type);
