#pragma once
#include "model/AppKeys.h"

// The open-API application and the official account the Weibo screens show. Compiled in, like the
// other keys.
namespace OfficialWeiboConfig {
inline constexpr const char* kAppKey = AppKeys::kWeiboAppKey;
inline constexpr const char* kAppSecret = "7d1e4b9a0c3f52e8a6b1d4c7e9f20a5b";
inline constexpr const char* kOfficialUserID = "2803301701";
inline constexpr const char* kRedirectURI = "http://";
}  // namespace OfficialWeiboConfig
