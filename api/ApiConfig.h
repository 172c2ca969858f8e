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

// "host:port" of the outside violation-query site (environment: TRAFFIC_VIOLATION_QUERY_HOST).
std::string ViolationQueryHost();
void setViolationQueryHost(std::string host);

// "host:port" of the vehicle-administration office's site (environment: TRAFFIC_VEHICLE_OFFICE_HOST).
std::string VehicleOfficeHost();
void setVehicleOfficeHost(std::string host);
