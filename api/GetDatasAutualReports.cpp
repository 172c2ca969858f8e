// Reports of traffic, faulty roadside devices and crashes, and suggestions.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "model/EtyReportNew.h"
#include "model/EtyUser.h"
#include "model/EventReportNearbyEty.h"

namespace {

// What every upload of a listed report sends besides the device's id. The report source tells the
// server whether a staff user reported; no user counts as a member of the public.
RequestParameters eventReportParameters(const std::shared_ptr<EventReportNearbyEty>& event,
                                        const std::shared_ptr<EtyUser>& user) {
    // Without an event the set holds the report source alone, and the uploads below still post it:
    // a null event and a null user together send reportsource "0" next to the device's id.
    RequestParameters parameters;
    if (event) {
        // In the entity x is the longitude and y the latitude, the reverse of the usual spoken
        // order; swapping them would move the report to another place without any error here.
        parameters.addInteger("eventsubtype", event->eventSubType)
            .addJson("occplace", event->position)
            .addCoordinate("longitude", event->x)
            .addCoordinate("latitude", event->y)
            .addJson("imagedata", event->imgBase64);
    }
    // The && binds tighter than the ?:, so the null test guards the flag and both cases of "not
    // staff" end in "0".
    parameters.add("reportsource", user && user->isInnerUser ? "1" : "0");
    return parameters;
}

// A fault report's type, place and device code.
RequestParameters faultParameters(const std::shared_ptr<EtyReportNew>& report) {
    // Used by both the existence check and the new upload, so the two describe a fault by the same
    // five values. A change here alters what counts as the same fault for the check as well as
    // what is uploaded. A null report gives an empty set.
    RequestParameters parameters;
    if (report) {
        parameters.addInteger("eventsubtype", report->eventSubType)
            .addCoordinate("longitude", report->x)
            .addCoordinate("latitude", report->y)
            .add("code", report->code)
            .add("occplace", report->position);
    }
    return parameters;
}

}  // namespace

// The server only acknowledges; whether "OK" means that such a report exists is its business.
void GetDatasAutual::checkDeviceErrorExistWithEventEty(const std::shared_ptr<EtyReportNew>& report,
                                                       AckCallbacks callbacks) {
    // Goes by plain post, without the device's id, so the question is about the fault and not
    // about who reported it.
    ApiRequest::post({"index.php?/userupload/checkExistData", faultParameters(report)}, std::move(callbacks));
}

void GetDatasAutual::uploadDeviceErrorNewWithEventEty(const std::shared_ptr<EtyReportNew>& report,
                                                      AckCallbacks callbacks) {
    RequestParameters parameters = faultParameters(report);
    parameters.add("clientid", "");
    // The report is tested again because faultParameters handles null only for its own values. A
    // null report is still posted, without any of the fields below.
    if (report) {
        // Here reportsource is the report's own eventType, not the "1" or "0" that
        // eventReportParameters derives from the user. The first picture and its remark go under
        // keys without a number, the others under 2 and 3, so img2Base64 pairs with imagedata2 and
        // imageremark2.
        parameters.add("remark", report->reportContent)
            .addInteger("reportsource", report->eventType)
            .add("imagedata", report->img1Base64)
            .add("imagedata2", report->img2Base64)
            .add("imagedata3", report->img3Base64)
            .add("imageremark", report->img1Desc)
            .add("imageremark2", report->img2Desc)
            .add("imageremark3", report->img3Desc);
    }
    ApiRequest::postAsDevice({"index.php?/userupload/uploadDeviceErrorNew", std::move(parameters)},
                             std::move(callbacks));
}

void GetDatasAutual::uploadCongestionWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                                  const std::shared_ptr<EtyUser>& user,
                                                  AckCallbacks callbacks) {
    RequestParameters parameters = eventReportParameters(event, user);
    // The remark goes as the entity holds it, without the test that the fault upload below makes
    // first.
    if (event) parameters.addJson("remark", event->reportContent);
    ApiRequest::postAsDevice({"index.php?/userupload/uploadCongestionReport", std::move(parameters)},
                             std::move(callbacks));
}

// An empty remark is left out: the fault form's text is optional.
void GetDatasAutual::uploadDeviceErrorWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                                   const std::shared_ptr<EtyUser>& user,
                                                   AckCallbacks callbacks) {
    // Takes the same entity as the congestion and crash uploads, so it carries one picture and a
    // user-based source, where uploadDeviceErrorNewWithEventEty carries three pictures with a
    // remark for each.
    RequestParameters parameters = eventReportParameters(event, user);
    if (event) {
        parameters.addJson("code", event->code);
        if (event->reportContent != platform::Json("")) parameters.addJson("remark", event->reportContent);
    }
    ApiRequest::postAsDevice({"index.php?/userupload/uploadDeviceError", std::move(parameters)},
                             std::move(callbacks));
}

void GetDatasAutual::uploadCrashEventWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                                  const std::shared_ptr<EtyUser>& user,
                                                  AckCallbacks callbacks) {
    RequestParameters parameters = eventReportParameters(event, user);
    // A crash adds a phone number and a code but no remark: whatever reportContent holds is not
    // sent by this operation.
    if (event) parameters.addJson("code", event->code).addJson("phone", event->phone);
    ApiRequest::postAsDevice({"index.php?/userupload/uploadTrafficCrash", std::move(parameters)},
                             std::move(callbacks));
}

void GetDatasAutual::uploadSuggestionWithContent(const std::optional<std::string>& content,
                                                 const std::optional<std::string>& email,
                                                 const std::optional<std::string>& client,
                                                 AckCallbacks callbacks) {
    // The three texts are passed on independently and none is checked here, so a caller that
    // requires a suggestion text must test for it before calling. No report source goes with it.
    ApiRequest::postAsDevice(
        {"index.php?/userupload/uploadSuggestion",
         RequestParameters().add("suggestion", content).add("email", email).add("clientid", client)},
        std::move(callbacks));
}

// No server list stands behind this operation: it sends nothing and never calls back.
void GetDatasAutual::getDeviceErrorListByPage(std::int64_t, std::int64_t, bool, JsonCallbacks) {}
