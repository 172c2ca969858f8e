/*
 * Makes clients wired to a delegate and puts off their destruction through the main run loop.
 */
#include "weibo/WeiboClients.h"

#include "platform/core/RunLoop.h"

std::unique_ptr<platform::WeiboApiClient> newWeiboClient(const std::string& appKey,
                                                         const std::string& appSecret,
                                                         platform::WeiboApiClientDelegate* delegate) {
    auto client = std::make_unique<platform::WeiboApiClient>(appKey, appSecret);
    client->setDelegate(delegate);
    return client;
}

void releaseAfterThisTurn(std::unique_ptr<platform::WeiboApiClient>& client) {
    // The empty task exists for its capture: the client dies with the task, while the caller's
    // pointer is null at once. A shared pointer keeps the lambda copyable.
    platform::RunLoop::main().post([done = std::shared_ptr<platform::WeiboApiClient>(std::move(client))] {});
}
