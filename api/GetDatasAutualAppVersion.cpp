// The newest version of the app the server offers.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/RecordReaders.h"
#include "model/EtyGlobalVersonData.h"
#include "model/GlobalFunction.h"

namespace {

// The version text arrives with stray blanks and line breaks; the link and description as they came.
std::shared_ptr<EtyGlobalVersonData> versionDataFrom(const ResponseEnvelope& envelope) {
    const platform::Json& data = envelope.data();
    auto version = std::make_shared<EtyGlobalVersonData>();
    if (auto text = readText(data["appversion"], ValueReading::Raw))
        version->appversion = GlobalFunction::trimValueBy(*text);
    version->downloadlink = readText(data["downloadlink"], ValueReading::Raw);
    version->updesc = readText(data["updesc"], ValueReading::Raw);
    return version;
}

}  // namespace

void GetDatasAutual::getAPPVerson(RecordCallbacks<EtyGlobalVersonData> callbacks) {
    ApiRequest::post({"index.php?/fetchAppVersion/fetchiPhoneAppVersion"}, versionDataFrom,
                     std::move(callbacks));
}
