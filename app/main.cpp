// The app's start-up program. Until the application shell stands it runs the start-up work that the
// platform already carries: it opens the app home, reads the bundle information and registers this
// device with the traffic-information server, printing what it did.
#include "platform/core/AppHome.h"
#include "platform/core/BundleInfo.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
    using namespace platform;
    const char* host = std::getenv("TRAFFIC_SERVER_HOST");
    const std::string serverHost = host && *host ? host : "127.0.0.1:8080";
    const BundleInfo& bundle = BundleInfo::main();

    std::printf("app home: %s\n", AppHome::root().c_str());
    std::printf("app: %s %s\n", bundle.displayName.value_or("?").c_str(),
                bundle.shortVersion.value_or("?").c_str());
    std::printf("server: http://%s/QTLNKAPIServer/\n", serverHost.c_str());

    const std::string url = "http://" + serverHost + "/QTLNKAPIServer/index.php?/device/deviceRegister";
    int exitCode = 1;
    const FormFields fields{{"deviceuid", "scripts-run-device"},
                            {"appname", bundle.displayName.value_or("")},
                            {"devicetype", "ios"}};
    httpPostForm(url, fields, {{"Accept", "application/json"}}, [&](HttpResponse response) {
        if (response.isTransportFailure()) {
            std::printf("device registration: off-line (%s)\n", response.transportError->c_str());
        } else {
            const auto answer = Json::parse(response.body);
            std::printf("device registration: HTTP %ld, answer %s\n", response.status,
                        answer ? answer->dump().c_str() : "not JSON");
            exitCode = response.status == 200 ? 0 : 1;
        }
        RunLoop::main().stop();
    });
    RunLoop::main().run();
    return exitCode;
}
