/*
 * Makes the message list's rows in two ways: items filled from five moved-in values, with content
 * and url left at their defaults, and markers known by their id.
 */
#include "model/EtyNews.h"

std::shared_ptr<EtyNews> EtyNews::createNew(platform::Json title, platform::Json subTitle,
                                            platform::Json newsID, platform::Json imagePath,
                                            platform::Json time) {
    auto news = std::make_shared<EtyNews>();
    news->title = std::move(title);
    news->subTitle = std::move(subTitle);
    news->newsID = std::move(newsID);
    news->imagePath = std::move(imagePath);
    news->time = std::move(time);
    return news;
}

// Only newsID is written, so the id alone tells such a row from an item.
std::shared_ptr<EtyNews> EtyNews::createMarkerRow(bool hasFurtherPage) {
    auto marker = std::make_shared<EtyNews>();
    marker->newsID = hasFurtherPage ? kLoadMoreID : kEndOfListID;
    return marker;
}
