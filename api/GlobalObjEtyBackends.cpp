// The registry's backends, beside the backends themselves.
#include "api/GetDatasAutual.h"
#include "api/GetDatasDebug.h"
#include "model/GlobalObjEty.h"

GetDatasBase& GlobalObjEty::sharedDataGetMethos() {
    // Callers of the base interface share one instance with callers of sharedDatasActual.
    return sharedDatasActual();
}

GetDatasAutual& GlobalObjEty::sharedDatasActual() {
    // Built on the first call, then reused until the program exits.
    static GetDatasAutual backend;
    return backend;
}

GetDatasDebug& GlobalObjEty::sharedDatasDebug() {
    static GetDatasDebug backend;
    return backend;
}
