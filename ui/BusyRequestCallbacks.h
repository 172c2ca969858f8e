#pragma once
#include "api/RequestCallbacks.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "ui/ZelHudView.h"

#include <utility>

// The callbacks of a request made under the busy sign: a refusal and a missing answer are each told in
// a toast, and the busy sign goes once the answer is in either way.
struct FailureTexts {
    const char* refused;
    const char* offline;
};

template <class Result, class Completed>
RequestCallbacks<Result> busyRequestCallbacks(Completed completed, FailureTexts texts) {
    return {.completed = std::move(completed),
            .failure = [texts](platform::Json) { ZelHudView::showWithStatus(texts.refused); },
            .offline = [texts] { ZelHudView::showWithStatus(texts.offline); },
            .finally = [] { platform::ProgressHUD::dismiss(); }};
}
