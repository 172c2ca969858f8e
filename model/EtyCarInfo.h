#pragma once
#include "platform/core/Json.h"

#include <memory>

// The record of a towed vehicle, as the towed-vehicle query returns it. Fields hold the values of the
// answer's same-named keys unchanged, null and numbers included.
class EtyCarInfo {
public:
    // A missing key leaves its field absent; the record is not checked.
    static std::shared_ptr<EtyCarInfo> initEtyWithDic(const platform::Json& dic);

    platform::Json hphm;         // plate number
    platform::Json hpzl;         // plate type
    platform::Json pic;          // address of the scene photo
    platform::Json stopaddress;  // car park where the vehicle is held
    platform::Json voilation;    // the violation
    platform::Json wfdz;         // place of the violation
    platform::Json wfsj;         // date of the violation
    platform::Json zfdw;         // enforcing unit
    platform::Json zfsj;         // time of enforcement
};
