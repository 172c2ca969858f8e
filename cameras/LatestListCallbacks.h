#pragma once
#include "api/ApiResults.h"
#include "model/EtyModal.h"
#include "platform/core/Json.h"

#include <functional>
#include <utility>

// The callbacks of a screen's list request: the answer counts only while `isLatest` says the screen
// is still there and this is the last request of its kind it made; a refusal of the latest says
// "获取失败" and a missing answer "网络连接失败" in the message pop-up; `ended` runs after any outcome of
// the latest. What an older request ends in shows nothing.
template <class T>
ListCallbacks<T> latestListCallbacks(std::function<bool()> isLatest,
                                     std::function<void(RecordList<T>)> arrived,
                                     std::function<void()> ended) {
    return {
        .completed =
            [isLatest, arrived = std::move(arrived)](SharedRecordList<T> list) {
                if (isLatest()) arrived(list ? *list : RecordList<T>{});
            },
        .failure =
            [isLatest](platform::Json) {
                if (isLatest()) EtyModal::proccessQueryWithAlertContent("获取失败");
            },
        .offline =
            [isLatest] {
                if (isLatest()) EtyModal::proccessQueryWithAlertContent("网络连接失败");
            },
        .finally =
            [isLatest, ended = std::move(ended)] {
                if (isLatest()) ended();
            },
    };
}
