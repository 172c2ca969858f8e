/*
 * Declares a screen controller that is made through inits(), shares ownership of its TermView and
 * lends it out as a raw pointer.
 */
#pragma once
#include "ui/CommonController.h"

#include <memory>

class TermView;

// "服务条款" with the system-style bar.
class TermViewController : public CommonController {
public:
    static std::shared_ptr<TermViewController> inits();
    TermView* innerTermView() const { return contentV.get(); }

    std::shared_ptr<TermView> contentV;

protected:
    TermViewController() = default;
};
