#pragma once
#include "model/EtyEvent.h"
#include "ui/CommonController.h"

#include <memory>

class TrafficEventDetailView;

// "事件详情": the page of one traffic event. Going back closes the page first, so a picture that
// arrives afterwards changes nothing.
class TrafficEventDetailController : public CommonController {
public:
    static constexpr const char* kClassName = "TrafficEventDetailController";

    static std::shared_ptr<TrafficEventDetailController> initWithNews(const std::shared_ptr<EtyEvent>& event);
    ~TrafficEventDetailController() override;

    void backAction() override;
    const std::shared_ptr<TrafficEventDetailView>& contentV() const { return contentV_; }

private:
    TrafficEventDetailController() = default;

    std::shared_ptr<TrafficEventDetailView> contentV_;
};
