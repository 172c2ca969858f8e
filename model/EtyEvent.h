#pragma once
#include "platform/core/Json.h"
#include "platform/ui/draw/Image.h"

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

// A traffic message (broadcast, sudden event, planned work, announcement, travel time) or a marker row
// that an event list appends after a page. Texts hold the server's value as it came: a null or a
// number stays what it was.
class EtyEvent {
public:
    // Values of tempEventType.
    static constexpr std::int32_t kSuddenEvent = 0;  // also every record that nobody marks
    static constexpr std::int32_t kPlannedWork = 1;
    static constexpr std::int32_t kLoadMoreRow = -1;
    static constexpr std::int32_t kEndOfListRow = -2;

    static std::shared_ptr<EtyEvent> createNew(platform::Json content);
    static std::shared_ptr<EtyEvent> createNewWithTime(platform::Json content, platform::Json eventTime);
    static std::shared_ptr<EtyEvent> createNewWithID(platform::Json content, platform::Json eventId);
    // The row a list appends after a page: load more while a further page exists, else end of list.
    static std::shared_ptr<EtyEvent> createMarkerRow(bool hasFurtherPage);

    platform::Json content;  // message text; for a travel time the road name followed by the time
    platform::Json eventId;  // message id; for a travel time the traffic state text
    platform::Json eventTime;
    platform::Json imagePath;  // address of the event picture
    platform::Json remark;  // for broadcasts the road state ("畅通", "缓慢", "拥堵") shown as an icon
    float x = 0;            // longitude in degrees
    float y = 0;            // latitude in degrees
    platform::Json messagetype;
    std::int32_t tempEventType = kSuddenEvent;
    std::any attachBringAnObj;                   // whatever the holder of the record hangs on it
    std::shared_ptr<platform::Image> tempImage;  // the picture once a list cell has loaded it
};

using EtyEventList = std::vector<std::shared_ptr<EtyEvent>>;
