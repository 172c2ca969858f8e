#pragma once
#include "platform/core/Json.h"
#include "platform/ui/draw/Image.h"

#include <memory>
#include <vector>

// A news or announcement item, or a marker row that the message list appends after a page. Texts
// hold the server's value as it came.
class EtyNews {
public:
    // Values of newsID on marker rows.
    static constexpr const char* kLoadMoreID = "-1";
    static constexpr const char* kEndOfListID = "-2";

    static std::shared_ptr<EtyNews> createNew(platform::Json title, platform::Json subTitle,
                                              platform::Json newsID, platform::Json imagePath,
                                              platform::Json time);
    // The row the list appends after a page: load more while a further page exists, else end of list.
    static std::shared_ptr<EtyNews> createMarkerRow(bool hasFurtherPage);

    platform::Json newsID;  // the article request sends it back
    platform::Json title;
    platform::Json subTitle;  // summary; the events screen reads this aloud for a news item
    platform::Json content;
    platform::Json imagePath;                    // address of the feature picture
    platform::Json time;                         // publish time
    platform::Json url;                          // address of the article page
    std::shared_ptr<platform::Image> tempImage;  // the feature picture once a list cell has loaded it
};

using EtyNewsList = std::vector<std::shared_ptr<EtyNews>>;
