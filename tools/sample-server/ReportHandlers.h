#pragma once

namespace sampleserver {

class SampleServer;

// The "userupload" module and the users' reports on the map ("poi/fetchUserReport"). Traffic reports,
// device faults and crashes are filed under the device id that sent them and listed, with the city's
// own earlier reports, for every device; their photos are served back as pictures. Suggestions are
// kept per device, and the same text twice from one device is refused. "userupload/checkExistData"
// answers "OK" while no report of the same fault (same device code, or same type within 100 m) is on
// file, so the app may go on and report it. The device-fault form's upload ("userupload/uploadDeviceError"
// with "devicecode", no device id) is answered with a text for the user.
void registerReportHandlers(SampleServer& server);

// A GET here lists every upload the city accepted since it was set up, oldest first, in the usual
// envelope: "reportid", "action", "fields" (as sent, without the photo texts) and "photos" (the URLs of
// the decoded photos, in the order sent).
inline constexpr const char* kUploadsListPath = "/userupload/accepted";

}  // namespace sampleserver
