#include "model/GlobalObjEty.h"

#include "api/GetDatasAutual.h"
#include "api/GetDatasDebug.h"
#include "platform/services/PhoneCall.h"

GetDatasBase& GlobalObjEty::sharedDataGetMethos() {
    return sharedDatasActual();
}

GetDatasAutual& GlobalObjEty::sharedDatasActual() {
    static GetDatasAutual backend;
    return backend;
}

GetDatasDebug& GlobalObjEty::sharedDatasDebug() {
    static GetDatasDebug backend;
    return backend;
}

platform::PhoneCall& GlobalObjEty::sharedPhoneCallWebView() {
    return platform::PhoneCall::shared();
}
