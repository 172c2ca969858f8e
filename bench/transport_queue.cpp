// A burst of picture requests to a host that never answers, queued on the transport from the main thread
// and then given up, as a screen that makes thousands of picture views at once and then leaves does.
// Queueing and cancelling should cost the same per request however many wait: goal, the time per request
// at 20,000 at most twice that at 1,000 (a transport that walks its queue for each request grows with the
// queue, and took minutes for 20,000).
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// A loopback port whose connections are taken by the kernel and never read: every request stalls.
class SilentHost {
public:
    SilentHost() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(socket_, 64) != 0 ||
            getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        fcntl(socket_, F_SETFL, O_NONBLOCK);
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/pictures/";
    }
    ~SilentHost() { close(socket_); }
    SilentHost(const SilentHost&) = delete;
    SilentHost& operator=(const SilentHost&) = delete;

    const std::string& pictureUrl() const { return url_; }
    // Closes the connections given up so far, so the backlog never fills.
    void dropConnections() const {
        for (int accepted; (accepted = accept(socket_, nullptr, nullptr)) >= 0;) close(accepted);
    }

private:
    int socket_;
    std::string url_;
};

void BM_QueueAndCancelPictures(benchmark::State& state) {
    const SilentHost host;
    if (host.pictureUrl().empty()) return state.SkipWithError("no loopback port");
    platform::HttpTransport& transport = platform::HttpTransport::shared();
    const int count = static_cast<int>(state.range(0));
    std::vector<platform::HttpTransport::TransferId> ids(count);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            platform::HttpRequest request{
                platform::HttpMethod::Get, host.pictureUrl() + std::to_string(i), {}, std::nullopt};
            request.priority = platform::HttpPriority::Background;
            ids[i] = transport.send(std::move(request), [](const platform::HttpResponse&) {});
        }
        // Every other one first, then the rest from the back, so they leave from all over the queue.
        for (int i = 0; i < count; i += 2) transport.cancel(ids[i]);
        for (int i = count - 1 - count % 2; i > 0; i -= 2) transport.cancel(ids[i]);
        state.PauseTiming();
        if (transport.transfersUnfinished() != 0) state.SkipWithError("transfers left unfinished");
        platform::RunLoop::main().runUntilIdle();
        host.dropConnections();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_QueueAndCancelPictures)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
