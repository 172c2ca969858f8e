// The facade's own report requests: the users' reports for the map and the uploads of the report
// screens, whose photos arrive already joined into one text.
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "api/ResultBuilders.h"
#include "model/EtyModal.h"
#include "model/EtyReportNew.h"
#include "model/EtyUserReport.h"
#include "model/QRV_LocationManager.h"

namespace {

using platform::Json;

constexpr const char* kNoLocationFixMessage = "尚未获取到您的位置，请稍后再上报";

// The map shows the reports as the server sent them.
constexpr std::pair<const char*, Json EtyUserReport::*> kUserReportKeys[] = {
    {"eventsubtype", &EtyUserReport::eventsubtype}, {"imagepath", &EtyUserReport::imagepath},
    {"latitude", &EtyUserReport::latitude},         {"longitude", &EtyUserReport::longitude},
    {"occplace", &EtyUserReport::occplace},         {"reportid", &EtyUserReport::reportid},
};

std::shared_ptr<EtyUserReport> userReportFromRecord(const Json& record) {
    auto report = std::make_shared<EtyUserReport>();
    for (const auto& [key, field] : kUserReportKeys) (*report).*field = record[key];
    return report;
}

// What the three uploads share; the place text typed on the form goes as the remark, and the place
// itself comes from where the app saw the device.
RequestParameters reportParameters(const std::shared_ptr<EtyReportNew>& report,
                                   std::optional<std::string> place) {
    RequestParameters parameters;
    parameters.add("occplace", std::move(place));
    if (report) {
        parameters.add("eventsubtype", report->reportType)
            .addCoordinate("longitude", report->x)
            .addCoordinate("latitude", report->y)
            .add("imagedata", report->imgStringData)
            .add("remark", report->position);
    }
    return parameters;
}

std::optional<std::string> modelAddress() {
    return EtyModal::sharedModal().address2;
}

// The location manager's stand-in text for "no place name yet" is no place, so it is not filed as one.
std::optional<std::string> knownPlaceName(const QRV_LocationManager& locator) {
    const std::string& name = locator.currentLocName();
    if (name == QRV_LocationManager::kUnknownPlaceName) return std::nullopt;
    return name;
}

}  // namespace

void GlobalDatas::getAllReport(ListCallbacks<EtyUserReport> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchUserReport"}, listOfData<EtyUserReport>(userReportFromRecord),
                     std::move(callbacks));
}

void GlobalDatas::uploadDeviceErrorWithReport(const std::shared_ptr<EtyReportNew>& report,
                                              AckCallbacks callbacks) {
    RequestParameters parameters = reportParameters(report, modelAddress());
    if (report) parameters.add("code", report->code);
    ApiRequest::postAsDevice({"index.php?/userupload/uploadDeviceError", std::move(parameters)},
                             std::move(callbacks));
}

void GlobalDatas::uploadTrafficCrashWithReport(const std::shared_ptr<EtyReportNew>& report,
                                               AckCallbacks callbacks) {
    RequestParameters parameters = reportParameters(report, modelAddress());
    if (report) parameters.add("code", report->code).add("phone", report->phone);
    ApiRequest::postAsDevice({"index.php?/userupload/uploadTrafficCrash", std::move(parameters)},
                             std::move(callbacks));
}

// The report's coordinates are the location manager's; before its first fix they would file the
// report at 0°N 0°E, so nothing is sent until the device has been located. A form that looked up the
// place of the very fix it sends names it; otherwise the location manager's newest name goes.
void GlobalDatas::uploadCongestionReportWithReport(const std::shared_ptr<EtyReportNew>& report,
                                                   AckCallbacks callbacks) {
    ApiRequest::whenRegistered<void>(std::move(callbacks), [report](std::string, AckCallbacks callbacks) {
        const QRV_LocationManager& locator = QRV_LocationManager::sharedInstance();
        if (!locator.beenLocated())
            return ApiRequest::refuseUnsent(std::move(callbacks), kNoLocationFixMessage);
        ApiRequest::postAsDevice(
            {"index.php?/userupload/uploadCongestionReport",
             reportParameters(report,
                              report && report->occplace ? report->occplace : knownPlaceName(locator))},
            std::move(callbacks));
    });
}
