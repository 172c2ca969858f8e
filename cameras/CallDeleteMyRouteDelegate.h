#pragma once

// Told by a route page after the server has deleted its route.
class CallDeleteMyRouteDelegate {
public:
    virtual ~CallDeleteMyRouteDelegate() = default;
    virtual void callDeleteMyRoute() = 0;
};
