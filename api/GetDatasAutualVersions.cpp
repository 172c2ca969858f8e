// Versions of the offline data sets: seven operations that differ only in their path.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/RecordReaders.h"
#include "model/EtyVerson.h"

namespace {

// An opaque text: a number becomes its decimal text; a missing or null version leaves it absent.
std::shared_ptr<EtyVerson> versionFrom(const ResponseEnvelope& envelope) {
    // The entity is created for every answer read here, so a caller gets an object even when the
    // server named no version and must test currentVerson itself. Compare versions for equality
    // only: as text, "9" sorts after "10".
    auto version = std::make_shared<EtyVerson>();
    version->currentVerson = readText(envelope.data()["dataversion"], ValueReading::Raw);
    return version;
}

// All seven answers are read by the same key, "dataversion", so the path alone decides which data
// set the version belongs to. The request carries no parameters and no device id.
void fetchVersion(const char* path, RecordCallbacks<EtyVerson> callbacks) {
    ApiRequest::post({path}, versionFrom, std::move(callbacks));
}

}  // namespace

void GetDatasAutual::getTrafficEyeFileVerson(RecordCallbacks<EtyVerson> callbacks) {
    fetchVersion("index.php?/dataversion/getEPoliceDataVersion", std::move(callbacks));
}

void GetDatasAutual::getCCTVFileVerson(RecordCallbacks<EtyVerson> callbacks) {
    fetchVersion("index.php?/dataversion/getCameraDataVersion", std::move(callbacks));
}

void GetDatasAutual::getRampsFileVerson(RecordCallbacks<EtyVerson> callbacks) {
    fetchVersion("index.php?/dataversion/getRampDataVersion", std::move(callbacks));
}

// This path and those of the next operation and the last one differ only in their endings. Mixing
// them up would compile and deliver another set's version without an error.
void GetDatasAutual::getSimPicsFileVerson(RecordCallbacks<EtyVerson> callbacks) {
    fetchVersion("index.php?/dataversion/getSimpleimageVersion", std::move(callbacks));
}

void GetDatasAutual::getSimPicDatasFileVerson(RecordCallbacks<EtyVerson> callbacks) {
    fetchVersion("index.php?/dataversion/getSimpleimageDataVersion", std::move(callbacks));
}

void GetDatasAutual::getBanklistDataVersion(RecordCallbacks<EtyVerson> callbacks) {
    fetchVersion("index.php?/dataversion/getBanklistDataVersion", std::move(callbacks));
}

void GetDatasAutual::getPicRoadRelationVerson(RecordCallbacks<EtyVerson> callbacks) {
    fetchVersion("index.php?/dataversion/getSimpleimagePOIVersion", std::move(callbacks));
}
