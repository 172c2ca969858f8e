#pragma once
#include "model/EtyBanShiPlace.h"

#include <memory>
#include <vector>

// A quick-claim service point.
class EtyBanShiKuaiPei : public EtyBanShiPlace {};

using EtyBanShiKuaiPeiList = std::vector<std::shared_ptr<EtyBanShiKuaiPei>>;
