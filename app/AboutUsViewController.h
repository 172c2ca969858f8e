/*
 * Declares the about page's controller, which shares ownership of its content view.
 */
#pragma once
#include "ui/CommonController.h"

#include <memory>

class AboutUsView;

// "关于我们" with the system-style bar.
class AboutUsViewController : public CommonController {
public:
    static std::shared_ptr<AboutUsViewController> inits();

    std::shared_ptr<AboutUsView> contentV;

protected:
    // Protected, so outside code obtains instances through inits().
    AboutUsViewController() = default;
};
