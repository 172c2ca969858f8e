#pragma once

// The ids and keys the app registers with its outside services. Compiled in, like the server host.
namespace AppKeys {
inline constexpr const char* kAnalyticsAppKey = "5f3c2a9e1b7d4c6a8e0f2b1d";
inline constexpr const char* kWeChatAppID = "wx3a9c5e7b1d2f4068";
inline constexpr const char* kWeiboAppKey = "2950164837";
inline constexpr const char* kQQAppID = "1104982375";
inline constexpr const char* kSpeechAppID = "5a1f3c7e";
inline constexpr const char* kMapAccessKey = "Xq7RkT2mB9vLc4NwZ8dHs3Fa";
}  // namespace AppKeys
