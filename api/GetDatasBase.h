#pragma once
#include "api/BackendOperations.h"

// The data backend: every server operation the facade hands on (api/BackendOperations.h lists them). Here
// every operation does nothing and calls nothing, not even finally; a backend overrides those it serves.
class GetDatasBase {
public:
    virtual ~GetDatasBase() = default;

#define TRAFFIC_DECLARE_BACKEND_OPERATION(name, parameters, arguments) virtual void name parameters;
    TRAFFIC_BACKEND_OPERATIONS(TRAFFIC_DECLARE_BACKEND_OPERATION)
#undef TRAFFIC_DECLARE_BACKEND_OPERATION
};
