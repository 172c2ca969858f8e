#include "api/GetDatasBase.h"

// Every operation of the base does nothing with its arguments.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define TRAFFIC_DEFINE_BACKEND_OPERATION(name, parameters, arguments) \
    void GetDatasBase::name parameters {}
TRAFFIC_BACKEND_OPERATIONS(TRAFFIC_DEFINE_BACKEND_OPERATION)
#undef TRAFFIC_DEFINE_BACKEND_OPERATION
#pragma GCC diagnostic pop
