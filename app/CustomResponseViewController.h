#pragma once
#include "ui/CommonController.h"
#include "ui/SendingGuard.h"

#include <memory>

class CostomResponseView;

// "意见反馈" with a send button in the bar: the suggestion goes to the server with the e-mail address
// when one was given.
class CustomResponseViewController : public CommonController {
public:
    static std::shared_ptr<CustomResponseViewController> inits();

    void viewDidAppear(bool animated) override;
    void naviCommitClick() override;

    std::shared_ptr<CostomResponseView> customResponseView;

protected:
    CustomResponseViewController() = default;

private:
    SendingGuard sending_;
};
