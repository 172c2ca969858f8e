#pragma once
#include <string>

namespace sampleserver {

class SampleServer;

// Stand-ins for the outside web sites the app shows in its web views, each under its own paths so one
// server can play all of them: the city's guide pages ("/pages/", with a picture, links and a redirect),
// the push messages' pages ("/push/"), the vehicle-administration office's site ("/html/", "/ZiZhu/")
// and the violation-query site (a form POST to "/index.aspx" answering the plate's record).
void registerWebSiteHandlers(SampleServer& server);

// The plate the violation-query site knows two violations of, and the plate it answers with a server
// error page; it knows no violations of any other plate.
std::string violationPlate();
std::string violationErrorPlate();

}  // namespace sampleserver
