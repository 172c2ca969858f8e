#pragma once

// The launch's registration of the three share wrappers with the app's ids; each tells the user how a
// share ended, "分享成功" or "分享失败", in the one-button pop-up.
class ShareRegistration {
public:
    static constexpr const char* kShareSucceeded = "分享成功";
    static constexpr const char* kShareFailed = "分享失败";

    static void registerShareWrappers();
};
