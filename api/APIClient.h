#pragma once
#include "api/AnswerSize.h"
#include "platform/core/Json.h"
#include "platform/net/HttpTransport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The HTTP client of the traffic-information server: form POSTs to paths under one base URL,
// answered with JSON. The transfer and the JSON parsing run off the main thread; both handlers run on
// the main thread. Each post names the size of answer it expects, and a longer one is refused.
class APIClient {
public:
    // The client of every server operation but the convenience points; made once, on first use.
    static std::shared_ptr<APIClient> sharedClient();
    // A second client with the same base URL and headers, used by the convenience points only.
    static std::shared_ptr<APIClient> sharedClient2();
    // Nothing when the URL is no http(s) URL with a host that ends in "/".
    static std::shared_ptr<APIClient> initWithBaseURL(std::string baseURL);

    // The server answered (status 200-299): the parsed answer, an object or a list; absent when the
    // body was empty or JSON that holds neither (null, a number).
    using SuccessHandler = std::function<void(platform::Json answer)>;
    // Why no answer can be handed on.
    enum class Failure {
        NoAnswer,  // a transport error, a status outside 200-299, a body of another type
        NotJson,   // a JSON body that cannot be read: broken, cut short, nested too deep
        TooLong,   // a body longer than the post allowed, refused as it arrived
    };
    using FailureHandler = std::function<void(Failure failure, const std::string& error)>;

    // What a post came to: the answer as the success handler gets it, or why there is none.
    struct Outcome {
        std::optional<Failure> failure;  // nothing: answered
        platform::Json answer;
        std::string error;
    };
    // Runs off the main thread, where the answer was read, so the caller can make what it needs of
    // a long answer there too; the task it gives back runs on the main thread.
    using OffMainReader = std::function<std::function<void()>(Outcome outcome)>;

    // `path` goes after the base URL ("index.php?/poi/fetchCameraRoads"). With parameters the body is
    // a UTF-8 form; without (nothing, or an empty list) the POST has no body and no Content-Type.
    void post(const std::string& path, std::optional<platform::FormFields> parameters, SuccessHandler success,
              FailureHandler failure, AnswerSize size = AnswerSize::Record) const;
    void post(const std::string& path, std::optional<platform::FormFields> parameters, AnswerSize size,
              OffMainReader read) const;

    // Answers every later post of every client here instead of over the network, so the answer
    // handling can be driven without a server (fuzzing); the response is judged exactly as one that
    // came over the wire. An empty function sends over the network again.
    using LocalAnswerer = std::function<platform::HttpResponse(const platform::HttpRequest&)>;
    static void answerLocally(LocalAnswerer answerer);

    const std::string& baseURL() const { return baseURL_; }
    const platform::HttpHeaders& defaultHeaders() const { return headers_; }

private:
    APIClient(std::string baseURL, platform::HttpHeaders headers);

    std::string baseURL_;
    platform::HttpHeaders headers_;
};
