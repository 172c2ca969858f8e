// News pages and the article of one news item.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/ResultBuilders.h"
#include "model/EtyNews.h"

namespace {

// Every value as it came: a missing key leaves its field without a value, a null stays null.
std::shared_ptr<EtyNews> newsFrom(const platform::Json& item) {
    auto news = EtyNews::createNew(item["newstitle"], item["newssimple"], item["newsid"],
                                   item["featureimage"], item["publishtime"]);
    news->url = item["url"];
    return news;
}

const auto newsList = listOfData<EtyNews>(newsFrom);

}  // namespace

void GetDatasAutual::getNewsByPage(std::int64_t page, PagedCallbacks<EtyNews> callbacks) {
    ApiRequest::post({"index.php?/message/fetchNews", RequestParameters().addInteger("page", page)},
                     pageOfData<EtyNews>(newsList), std::move(callbacks));
}

// The server sends the article as the one element of "data", its page of HTML with it.
void GetDatasAutual::getNewsContentByNews(const std::shared_ptr<EtyNews>& news, JsonCallbacks callbacks) {
    ApiRequest::post(
        {.path = "index.php?/message/fetchNewsContentByID",
         .parameters = RequestParameters().addJson("newsid", news ? news->newsID : platform::Json()),
         .size = AnswerSize::Article},
        lastRecordOfData, std::move(callbacks));
}
