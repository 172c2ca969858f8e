/*
 * Builds report records for two uses: listing what the server sent, and uploading a new report.
 * The argument count picks the overload: eight for a listed report, five for an upload, seven for
 * an upload with device code and phone. None of them sets the report source or the server's
 * current time, so callers that need those assign them afterwards.
 */
#include "model/EventReportNearbyEty.h"

using platform::Json;

// The report-type code keeps its default of 0 here, and the photo is held as an address, not as
// Base64 text.
std::shared_ptr<EventReportNearbyEty> EventReportNearbyEty::createReportNearbyEty(Json eventID, Json userName,
                                                                                  Json time, Json position,
                                                                                  Json reportContent, float x,
                                                                                  float y, Json imgPath) {
    auto report = std::make_shared<EventReportNearbyEty>();
    report->eventID = std::move(eventID);
    report->userName = std::move(userName);
    report->time = std::move(time);
    report->position = std::move(position);
    report->reportContent = std::move(reportContent);
    report->x = x;
    report->y = y;
    report->imgPath = std::move(imgPath);
    return report;
}

std::shared_ptr<EventReportNearbyEty> EventReportNearbyEty::createReportNearbyEty(Json position,
                                                                                  std::int64_t eventSubType,
                                                                                  float x, float y,
                                                                                  Json imgBase64) {
    auto report = std::make_shared<EventReportNearbyEty>();
    report->position = std::move(position);
    report->eventSubType = eventSubType;
    // Longitude goes in x and latitude in y; both are plain floats, so a swapped call still
    // compiles.
    report->x = x;
    report->y = y;
    report->imgBase64 = std::move(imgBase64);
    return report;
}

std::shared_ptr<EventReportNearbyEty> EventReportNearbyEty::createReportNearbyEty(
    Json position, std::int64_t eventSubType, float x, float y, Json imgBase64, Json code, Json phone) {
    // Five arguments select the plain upload overload, which fills the shared fields; only the
    // code and phone are added here.
    auto report = createReportNearbyEty(std::move(position), eventSubType, x, y, std::move(imgBase64));
    report->code = std::move(code);
    report->phone = std::move(phone);
    return report;
}
