#pragma once
#include <string>

// Receives the name typed into the route-name form when it renames a route.
class CallModifyMyRouteNameDelegate {
public:
    virtual ~CallModifyMyRouteNameDelegate() = default;
    virtual void callModifyMyRouteName(const std::string& name) = 0;
};
