// The launch-screen answer, handed on untouched.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/ResultBuilders.h"

void GetDatasAutual::getHomePageImg(JsonCallbacks callbacks) {
    ApiRequest::post({"index.php?/launchscreen/launchscreenios"}, dataAsItCame, std::move(callbacks));
}
