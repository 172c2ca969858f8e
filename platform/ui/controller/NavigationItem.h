#pragma once
#include <memory>
#include <string>

namespace platform {

class View;

// What a navigation bar shows for one screen: a view on the left, a title view in the middle and a view
// on the right, each optional.
class NavigationItem {
public:
    std::shared_ptr<View> leftBarItem;
    std::shared_ptr<View> titleView;
    std::shared_ptr<View> rightBarItem;
};

}  // namespace platform
