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

// The user-report records are not read yet: the list stays empty.
SharedRecordList<EtyUserReport> userReportList(const ResponseEnvelope&) {
    return std::make_shared<RecordList<EtyUserReport>>();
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

}  // namespace

void GlobalDatas::getAllReport(ListCallbacks<EtyUserReport> callbacks) {
    ApiRequest::post({"index.php?/poi/fetchUserReport"}, userReportList, std::move(callbacks));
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

void GlobalDatas::uploadCongestionReportWithReport(const std::shared_ptr<EtyReportNew>& report,
                                                   AckCallbacks callbacks) {
    ApiRequest::postAsDevice(
        {"index.php?/userupload/uploadCongestionReport",
         reportParameters(report, QRV_LocationManager::sharedInstance().currentLocName())},
        std::move(callbacks));
}
