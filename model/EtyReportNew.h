#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A traffic or device-fault report as the report screens assemble it for upload. The device fills it
// itself, so its texts are plain texts.
class EtyReportNew {
public:
    std::optional<std::string> currentTime;
    std::optional<std::string> eventID;
    std::optional<std::string> userName;  // reporter name
    std::optional<std::string> reportContent;
    std::optional<std::string> position;  // place text of the report
    std::optional<std::string> occplace;  // place name looked up for the report's fix, when the form has one
    std::optional<std::string> time;      // report time
    std::optional<std::string> code;      // device code of a faulty roadside device
    std::optional<std::string> phone;     // reporter's phone number
    std::optional<std::string> imgPath;
    std::optional<std::string> img1Base64;  // one photo each, for the three-photo upload
    std::optional<std::string> img1Path;
    std::optional<std::string> img1Desc;  // caption of photo 1
    std::optional<std::string> img2Base64;
    std::optional<std::string> img2Path;
    std::optional<std::string> img2Desc;
    std::optional<std::string> img3Base64;
    std::optional<std::string> img3Path;
    std::optional<std::string> img3Desc;
    std::optional<std::string> reportType;     // report-type code as decimal text
    std::optional<std::string> imgStringData;  // Base64 photo texts, several joined with ";"
    std::int64_t eventType = 0;                // report source
    std::int64_t eventSubType = 0;             // report type as a number
    float x = 0;                               // longitude in degrees
    float y = 0;                               // latitude in degrees
};
