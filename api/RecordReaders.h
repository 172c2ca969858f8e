#pragma once
#include "platform/core/Json.h"

#include <memory>
#include <optional>
#include <string>

class EtyCCTV;
class EtySimplyPic;
class EtyTrafficEyes;
class EtyVMS;

// How a record value reaches a text field.
enum class ValueReading {
    NullSafe,  // a missing key or a null gives the empty text
    Raw,       // a missing key or a null leaves the field without a value
};

// A number becomes its decimal text under either reading.
std::optional<std::string> readText(const platform::Json& value, ValueReading how);

// What a list row shows and asks the server by: a text with more than white space in it. Nothing
// for anything else (missing, null, a number, an empty text), and the record is dropped.
std::optional<std::string> readName(const platform::Json& value);
// A record's id: such a text, or a number as its decimal text.
std::optional<std::string> readID(const platform::Json& value);

// Record readers that several families share.

// A camera through its constructor: "roadname", "poiname", "poiid", "imagepathfull",
// "imagepathsimple", "longitude", "latitude".
std::shared_ptr<EtyCCTV> cameraFromRecord(const platform::Json& record, ValueReading how);
// The same read null-safe, then "modified" raw: the cameras of one road or of several.
std::shared_ptr<EtyCCTV> cameraOfRoadFromRecord(const platform::Json& record);
// An enforcement camera: "policetype" raw, every other value null-safe.
std::shared_ptr<EtyTrafficEyes> trafficEyeFromRecord(const platform::Json& record);
// A diagram through its constructor: "imagename", "imageid", "imagepath", "imagesmallpath".
std::shared_ptr<EtySimplyPic> simplyPicFromRecord(const platform::Json& record, ValueReading how);
// A message sign, every value raw.
std::shared_ptr<EtyVMS> signFromRecord(const platform::Json& record);
