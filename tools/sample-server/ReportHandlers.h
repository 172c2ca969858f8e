#pragma once

namespace sampleserver {

class SampleServer;

// The "userupload" module and the users' reports on the map ("poi/fetchUserReport"). Traffic reports,
// device faults and crashes are filed under the device id that sent them and listed, with the city's
// own earlier reports, for every device; their photos are served back as pictures. Suggestions are
// kept per device, and the same text twice from one device is refused. "userupload/checkExistData"
// answers "OK" while no report of the same fault (same device code, or same type within 100 m) is on
// file, so the app may go on and report it.
void registerReportHandlers(SampleServer& server);

}  // namespace sampleserver
