/*
 * Fills a towed-vehicle record from a JSON answer by walking a table of keys and member pointers.
 */
#include "model/EtyCarInfo.h"

#include <utility>

namespace {

constexpr std::pair<const char*, platform::Json EtyCarInfo::*> kFieldKeys[] = {
    {"hphm", &EtyCarInfo::hphm},
    {"hpzl", &EtyCarInfo::hpzl},
    {"pic", &EtyCarInfo::pic},
    {"stopaddress", &EtyCarInfo::stopaddress},
    {"voilation", &EtyCarInfo::voilation},
    {"wfdz", &EtyCarInfo::wfdz},
    {"wfsj", &EtyCarInfo::wfsj},
    {"zfdw", &EtyCarInfo::zfdw},
    {"zfsj", &EtyCarInfo::zfsj},
};

}  // namespace

std::shared_ptr<EtyCarInfo> EtyCarInfo::initEtyWithDic(const platform::Json& dic) {
    auto info = std::make_shared<EtyCarInfo>();
    // The row {"wfdz", &EtyCarInfo::wfdz}, for instance, assigns dic["wfdz"] to info->wfdz. A
    // field without a row would stay at its default.
    for (const auto& [key, field] : kFieldKeys) (*info).*field = dic[key];
    return info;
}
