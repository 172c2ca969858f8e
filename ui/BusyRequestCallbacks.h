#pragma once
#include "api/RequestCallbacks.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "ui/SendingGuard.h"
#include "ui/ZelHudView.h"

#include <utility>

// The callbacks of a request made under the busy sign: a refusal and a missing answer are each told in
// a toast, and the busy sign goes once the answer is in either way; so does the form's sending, when
// the request is one (SendingGuard).
struct FailureTexts {
    const char* refused;
    const char* offline;
};

template <class Result, class Completed>
RequestCallbacks<Result> busyRequestCallbacks(Completed completed, FailureTexts texts,
                                              SendingGuard::End sendingDone = {}) {
    return {.completed = std::move(completed),
            .failure = [texts](platform::Json) { ZelHudView::showWithStatus(texts.refused); },
            .offline = [texts] { ZelHudView::showWithStatus(texts.offline); },
            .finally =
                [sendingDone = std::move(sendingDone)] {
                    platform::ProgressHUD::dismiss();
                    sendingDone();
                }};
}
