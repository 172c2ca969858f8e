// Serves the sample city on loopback until SIGINT or SIGTERM: sample-server [--port N]
#include "tools/sample-server/SampleCity.h"
#include "tools/sample-server/SampleServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The port from "--port N"; 0 (a free port) when not given, -1 when the arguments make no sense.
int portFromArguments(int argc, char** argv) {
    if (argc == 1) return 0;
    if (argc != 3 || std::strcmp(argv[1], "--port") != 0) return -1;
    char* end = nullptr;
    const long port = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || port < 0 || port > 65535) return -1;
    return static_cast<int>(port);
}

}  // namespace

int main(int argc, char** argv) {
    const int port = portFromArguments(argc, argv);
    if (port < 0) {
        std::fprintf(stderr, "usage: %s [--port N]\n", argv[0]);
        return 2;
    }
    // Blocked before any thread starts, so every thread inherits the mask and sigwait() gets them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    sampleserver::SampleServer server;
    sampleserver::registerSampleCity(server);
    if (!server.start(port)) {
        std::fprintf(stderr, "sample-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("sample-server listening on %s\n", server.baseUrl().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
