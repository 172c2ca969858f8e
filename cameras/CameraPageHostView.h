#pragma once
#include "ui/CommonView.h"

#include <functional>
#include <memory>
#include <string>

// A titled screen around one of the camera pages that other screens embed as plain views (the near-by
// lists and grids): the page fills the screen, and the screen's first appearance starts the page.
// It lets the host open those pages on their own.
class CameraPageHostView : public CommonView {
public:
    static void pushPage(const std::string& title, std::shared_ptr<platform::View> page,
                         std::function<void()> start);

    void viewDidAppear(bool animated) override;

private:
    std::function<void()> start_;  // run once, then dropped
};
