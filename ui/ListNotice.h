#pragma once
#include <memory>
#include <string>

namespace platform {
class View;
}

// A notice a page lays over its list (a failure, being off line, nothing to show): one grey
// line in the middle of a white page.
namespace ListNotice {

std::shared_ptr<platform::View> make(const std::string& text);

}  // namespace ListNotice
