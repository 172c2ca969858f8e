/*
 * Builds message records, and the marker rows that share their list, with every field not passed
 * in left at its default.
 */
#include "model/EtyEvent.h"

std::shared_ptr<EtyEvent> EtyEvent::createNew(platform::Json content) {
    auto event = std::make_shared<EtyEvent>();
    event->content = std::move(content);
    return event;
}

// Leaves eventId unset, as createNewWithID leaves eventTime unset.
std::shared_ptr<EtyEvent> EtyEvent::createNewWithTime(platform::Json content, platform::Json eventTime) {
    auto event = createNew(std::move(content));
    event->eventTime = std::move(eventTime);
    return event;
}

std::shared_ptr<EtyEvent> EtyEvent::createNewWithID(platform::Json content, platform::Json eventId) {
    auto event = createNew(std::move(content));
    event->eventId = std::move(eventId);
    return event;
}

// True gives type -1 and false -2; content stays unset, so tempEventType tells a marker from a
// message.
std::shared_ptr<EtyEvent> EtyEvent::createMarkerRow(bool hasFurtherPage) {
    auto marker = std::make_shared<EtyEvent>();
    marker->tempEventType = hasFurtherPage ? kLoadMoreRow : kEndOfListRow;
    return marker;
}
