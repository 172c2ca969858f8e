#pragma once
#include "platform/services/weibo/WeiboApiClient.h"

#include <memory>
#include <string>

// The Weibo screens' open-API clients: each answers to its screen, and one that has answered is let go
// only after the current turn of the run loop, since it may still be calling its delegate (some answers
// reach the delegate twice, as an expired login and then as a failure).
std::unique_ptr<platform::WeiboApiClient> newWeiboClient(const std::string& appKey,
                                                         const std::string& appSecret,
                                                         platform::WeiboApiClientDelegate* delegate);
void releaseAfterThisTurn(std::unique_ptr<platform::WeiboApiClient>& client);
