#pragma once
#include "platform/core/Json.h"

// A user's report as the map shows it. Fields hold the server's values under the same-named keys, as
// they came.
class EtyUserReport {
public:
    platform::Json latitude;
    platform::Json longitude;
    platform::Json eventsubtype;  // report-type code
    platform::Json imagepath;     // photo address
    platform::Json occplace;      // place text
    platform::Json reportid;
};
