#pragma once

class GetDatasBase;
class GetDatasAutual;
class GetDatasDebug;

namespace platform {
class PhoneCall;
}

// The registry of the application-wide objects more than one part of the app needs. Each is made on
// its first request, once even under concurrent first calls, and kept for the life of the process.
class GlobalObjEty {
public:
    GlobalObjEty() = delete;

    // The backend the facade talks to: always the HTTP backend.
    static GetDatasBase& sharedDataGetMethos();
    static GetDatasAutual& sharedDatasActual();
    // The sample backend; nothing chooses it.
    static GetDatasDebug& sharedDatasDebug();
    // The hidden object that places the app's phone calls; never shown.
    static platform::PhoneCall& sharedPhoneCallWebView();
};
