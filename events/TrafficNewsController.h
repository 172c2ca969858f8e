#pragma once
#include "model/EtyNews.h"
#include "ui/CommonController.h"

#include <memory>
#include <string>

class TrafficNewsView;

// The article page of a story, with the share button on its bar: the sheet offers WeChat, SMS and
// copying the story's text; it opens only once the story's HTML is in.
class TrafficNewsController : public CommonController {
public:
    static constexpr const char* kClassName = "TrafficNewsController";

    static std::shared_ptr<TrafficNewsController> initWithNews(const std::shared_ptr<EtyNews>& news);

    void confiAllEventList(const EtyNewsList& list);
    void naviRightButtonClick() override { sharedAction(); }
    void sharedAction();
    // The story's text followed by the app's name in brackets.
    std::string getSharedString() const;
    void proccessMsgAction();
    void actionSheetClickedButtonAtIndex(int index);

    const std::shared_ptr<TrafficNewsView>& contentV() const { return contentV_; }
    const std::shared_ptr<EtyNews>& attachEty() const { return attachEty_; }

private:
    TrafficNewsController() = default;

    std::shared_ptr<TrafficNewsView> contentV_;
    std::shared_ptr<EtyNews> attachEty_;
};
