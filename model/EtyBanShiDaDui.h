#pragma once
#include "model/EtyBanShiPlace.h"

#include <memory>
#include <vector>

// A traffic-police brigade office.
class EtyBanShiDaDui : public EtyBanShiPlace {};

using EtyBanShiDaDuiList = std::vector<std::shared_ptr<EtyBanShiDaDui>>;
