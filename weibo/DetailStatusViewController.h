#pragma once
#include "ui/CommonController.h"

#include <memory>
#include <string>

class DetailStatusView;

// "微博正文": one post of the official timeline, with the home button.
class DetailStatusViewController : public CommonController {
public:
    static std::shared_ptr<DetailStatusViewController> initWithIDString(const std::string& idString);

    std::string idString;
    std::shared_ptr<DetailStatusView> detailView;

protected:
    DetailStatusViewController() = default;
};
