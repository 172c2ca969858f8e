/*
 * Turns single JSON records into model objects, one new object per call. Each field passes through
 * readText, whose reading mode decides whether a missing value becomes an empty text or no value.
 * readName and readID are stricter and give nothing for a value that cannot name or identify a
 * record, so that their callers can drop it.
 */
#include "api/RecordReaders.h"

#include "model/EtyCCTV.h"
#include "model/EtySimplyPic.h"
#include "model/EtyTrafficEyes.h"
#include "model/EtyVMS.h"
#include "model/GlobalFunction.h"
#include "platform/core/Text.h"

std::optional<std::string> readText(const platform::Json& value, ValueReading how) {
    // Only Raw stops here; under NullSafe a missing or null value goes on to getSaveString and
    // comes back as the empty text.
    if (how == ValueReading::Raw && !value.isPresent()) return std::nullopt;
    return GlobalFunction::getSaveString(value);
}

std::optional<std::string> readName(const platform::Json& value) {
    const std::string* text = value.asString();
    // Trimming serves the test only. The text is returned untouched, so " A1 " keeps its spaces
    // while "  " gives nothing.
    if (!text || platform::trimWhitespaceAndNewlines(*text).empty()) return std::nullopt;
    return *text;
}

std::optional<std::string> readID(const platform::Json& value) {
    // Numbers must be taken before readName, which turns them away: 17 becomes "17" here but would
    // be nothing there.
    if (value.isNumber()) return GlobalFunction::getSaveString(value);
    return readName(value);
}

std::shared_ptr<EtyCCTV> cameraFromRecord(const platform::Json& record, ValueReading how) {
    // The arguments go by position and all are optional texts, so the compiler cannot notice two
    // that are swapped.
    return EtyCCTV::createNew(readText(record["roadname"], how), readText(record["poiname"], how),
                              readText(record["poiid"], how), readText(record["imagepathfull"], how),
                              readText(record["imagepathsimple"], how), readText(record["longitude"], how),
                              readText(record["latitude"], how));
}

std::shared_ptr<EtyCCTV> cameraOfRoadFromRecord(const platform::Json& record) {
    auto camera = cameraFromRecord(record, ValueReading::NullSafe);
    // Set after construction because cameraFromRecord does not read it; raw, so a camera without
    // the key has no value here rather than an empty text.
    camera->modified = readText(record["modified"], ValueReading::Raw);
    return camera;
}

std::shared_ptr<EtyTrafficEyes> trafficEyeFromRecord(const platform::Json& record) {
    auto eye = std::make_shared<EtyTrafficEyes>();
    const auto nullSafe = [&](const char* key) { return readText(record[key], ValueReading::NullSafe); };
    eye->trafficEyeID = nullSafe("poiid");
    eye->trafficEyeName = nullSafe("poiname");
    eye->roadName = nullSafe("roadname");
    eye->remark = nullSafe("remark");
    // The one raw value of this record: a missing type stays distinct from an empty one.
    eye->trafficEyeType = readText(record["policetype"], ValueReading::Raw);
    eye->region = nullSafe("region");
    eye->imgPath = nullSafe("imagepath");
    eye->x = nullSafe("longitude");
    eye->y = nullSafe("latitude");
    return eye;
}

std::shared_ptr<EtySimplyPic> simplyPicFromRecord(const platform::Json& record, ValueReading how) {
    return EtySimplyPic::createNew(readText(record["imagename"], how), readText(record["imageid"], how),
                                   readText(record["imagepath"], how),
                                   readText(record["imagesmallpath"], how));
}

std::shared_ptr<EtyVMS> signFromRecord(const platform::Json& record) {
    auto sign = std::make_shared<EtyVMS>();
    const auto raw = [&](const char* key) { return readText(record[key], ValueReading::Raw); };
    sign->imagepathfull = raw("imagepathfull");
    sign->imagepathsimple = raw("imagepathsimple");
    sign->latitude = raw("latitude");
    sign->longitude = raw("longitude");
    sign->modified = raw("modified");
    sign->poiid = raw("poiid");
    sign->poiname = raw("poiname");
    sign->region = raw("region");
    sign->roadname = raw("roadname");
    return sign;
}
