#pragma once
#include <string>

// Where the servers are. Each value is the compiled-in default for the served city unless the
// environment names another (scripts/run points the app at the sample server this way); tests set
// them before the first request.

// "host:port" of the traffic-information server (environment: TRAFFIC_SERVER_HOST).
std::string ApiServerHost();
void setApiServerHost(std::string host);

// "host:port" of the outside traffic-text service (environment: TRAFFIC_TEXT_SERVICE_HOST).
std::string TrafficTextServiceHost();
void setTrafficTextServiceHost(std::string host);
