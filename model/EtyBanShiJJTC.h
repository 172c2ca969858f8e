#pragma once
#include "model/EtyBanShiPlace.h"

#include <memory>
#include <vector>

// A car park, hospital, inspection station or vehicle office: one class serves the four map
// layers, and only the list that holds a record tells which it is.
class EtyBanShiJJTC : public EtyBanShiPlace {};

using EtyBanShiJJTCList = std::vector<std::shared_ptr<EtyBanShiJJTC>>;
