#pragma once
#include "platform/core/Json.h"

#include <cstdint>
#include <memory>
#include <vector>

// A congestion report shared by drivers as the server lists it, and the record the report uploads
// read. Texts hold the server's value as it came.
class EventReportNearbyEty {
public:
    // A listed report.
    static std::shared_ptr<EventReportNearbyEty> createReportNearbyEty(
        platform::Json eventID, platform::Json userName, platform::Json time, platform::Json position,
        platform::Json reportContent, float x, float y, platform::Json imgPath);
    // A report to upload, with the Base64 text of its photo.
    static std::shared_ptr<EventReportNearbyEty> createReportNearbyEty(platform::Json position,
                                                                       std::int64_t eventSubType, float x,
                                                                       float y, platform::Json imgBase64);
    // A device-fault report to upload.
    static std::shared_ptr<EventReportNearbyEty> createReportNearbyEty(platform::Json position,
                                                                       std::int64_t eventSubType, float x,
                                                                       float y, platform::Json imgBase64,
                                                                       platform::Json code,
                                                                       platform::Json phone);

    platform::Json currentTime;  // the server's time sent with the list
    platform::Json eventID;      // report id
    platform::Json userName;     // name shown for the reporter
    platform::Json reportContent;
    platform::Json position;  // place of the report
    platform::Json time;      // creation time of the report
    platform::Json code;      // device code
    platform::Json phone;
    platform::Json imgBase64;       // the photo to upload
    platform::Json imgPath;         // address of the report photo
    std::int64_t eventType = 0;     // report source
    std::int64_t eventSubType = 0;  // report-type code
    float x = 0;                    // longitude in degrees
    float y = 0;                    // latitude in degrees
};

using EventReportNearbyEtyList = std::vector<std::shared_ptr<EventReportNearbyEty>>;
