#pragma once
#include <cstddef>

// How long an answer of the server may be, by what it carries: what the longest one the app could use
// holds, with room. A longer answer is refused as it arrives, so a runaway list costs its cap and no
// more, rather than the transport's 64 MB and the records made from them.
enum class AnswerSize {
    Acknowledgement,  // the envelope alone, perhaps a short "data": a few hundred bytes
    Record,           // one record or a few values (a version, the weather, a captcha picture)
    Article,          // one record carrying a page of HTML: the web view shows pages of up to 1 MB
    List,             // rows of some 350 bytes; 20,000 of them, far more than any list holds, are 7 MB
};

constexpr std::size_t maxAnswerLength(AnswerSize size) {
    constexpr std::size_t kKilobyte = 1024, kMegabyte = 1024 * kKilobyte;
    switch (size) {
        case AnswerSize::Acknowledgement:
            return 64 * kKilobyte;
        case AnswerSize::Record:
            return 1 * kMegabyte;
        case AnswerSize::Article:
            return 4 * kMegabyte;  // a 1 MB page with its quotes and line breaks escaped
        case AnswerSize::List:
            return 16 * kMegabyte;
    }
    return 0;
}
