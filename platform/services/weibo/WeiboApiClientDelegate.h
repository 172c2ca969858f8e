#pragma once
#include "platform/core/Json.h"

#include <map>
#include <string>

namespace platform {

class WeiboApiClient;

// One call of the open API as its answer names it: the address is the API base followed by the method.
struct WeiboApiRequest {
    std::string url;
    std::string httpMethod;  // "GET" or "POST"
    std::map<std::string, std::string> params;
};

// What the open-API client tells its screen, all on the main thread; every message defaults to nothing.
class WeiboApiClientDelegate {
public:
    virtual ~WeiboApiClientDelegate() = default;

    virtual void engineAlreadyLoggedIn(WeiboApiClient&) {}
    virtual void engineDidLogIn(WeiboApiClient&) {}
    virtual void engineDidFailToLogIn(WeiboApiClient&, const std::string& /*error*/) {}
    virtual void engineDidLogOut(WeiboApiClient&) {}
    // A call without a login, or one the server refused the login of.
    virtual void engineNotAuthorized(WeiboApiClient&) {}
    virtual void engineAuthorizeExpired(WeiboApiClient&) {}
    virtual void engineRequestDidSucceed(WeiboApiClient&, const WeiboApiRequest&, const Json& /*result*/) {}
    virtual void engineRequestDidFail(WeiboApiClient&, const WeiboApiRequest&, const std::string& /*error*/) {
    }

protected:
    WeiboApiClientDelegate() = default;
};

}  // namespace platform
