#pragma once
#include "platform/core/Json.h"

#include <memory>
#include <vector>

// A push order (a subscription to traffic pushes for one road link), or a road link that can be
// subscribed. Texts hold the server's value as it came. The first argument of the constructors goes
// to a different field in each, as the order screens and answers use them.
class EtyTraffOrder {
public:
    static std::shared_ptr<EtyTraffOrder> createNew(platform::Json linkID, platform::Json linkName);
    static std::shared_ptr<EtyTraffOrder> createNew(platform::Json linkID, platform::Json linkName,
                                                    platform::Json orderID, platform::Json time,
                                                    platform::Json isWeekend);
    // An order known by its road name; the link id stays absent.
    static std::shared_ptr<EtyTraffOrder> createNew(platform::Json linkName, platform::Json orderID,
                                                    platform::Json time, platform::Json isWeekend);
    static std::shared_ptr<EtyTraffOrder> createNew(platform::Json linkID, platform::Json time,
                                                    platform::Json isWeekend);
    // An order known by its id alone.
    static std::shared_ptr<EtyTraffOrder> createNew(platform::Json orderID);

    platform::Json orderID;
    platform::Json time;  // push time
    platform::Json linkName;
    platform::Json linkID;
    platform::Json isWeekend;  // weekend flag as text
};

using EtyTraffOrderList = std::vector<std::shared_ptr<EtyTraffOrder>>;
