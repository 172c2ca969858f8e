#pragma once
#include "model/EtyBanShiPlace.h"

#include <memory>
#include <vector>

// A traffic-police squadron office.
class EtyBanShiZhongDui : public EtyBanShiPlace {};

using EtyBanShiZhongDuiList = std::vector<std::shared_ptr<EtyBanShiZhongDui>>;
