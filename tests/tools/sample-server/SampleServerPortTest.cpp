#include "platform/net/HttpTransport.h"
#include "tools/sample-server/SampleServer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace sampleserver;

namespace {

// One answered request, so the port is left with a closed connection behind it once the server stops.
long statusOfPicture(const SampleServer& server) {
    long status = 0;
    std::thread([&] {
        status = platform::HttpTransport::shared()
                     .sendAndWait({platform::HttpMethod::Get, server.baseUrl() + "/pictures/a.png", {}, {}})
                     .status;
    }).join();
    return status;
}

}  // namespace

// Two servers on one port would each get some of a client's connections, and each knows only the
// pictures of the lists it served: a second server must find the port taken and go elsewhere.
TEST(SampleServerPort, APortAnotherServerListensOnIsRefused) {
    SampleServer first;
    ASSERT_TRUE(first.start());
    SampleServer second;
    EXPECT_FALSE(second.start(first.port()));
}

// The port a home kept is taken again by the next run, its closed connections still lingering.
TEST(SampleServerPort, APortJustLeftIsTakenAgain) {
    int port = 0;
    {
        SampleServer first;
        first.handle("/pictures/a.png", [](const Request&) { return Answer::raw(200, "image/png", "png"); });
        ASSERT_TRUE(first.start());
        port = first.port();
        EXPECT_EQ(statusOfPicture(first), 200);
    }
    SampleServer again;
    EXPECT_TRUE(again.start(port));
}
