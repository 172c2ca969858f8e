#pragma once
// For the web page's own .cpp files only: it pulls in gumbo.
#include <gumbo.h>

#include <string>
#include <vector>

namespace platform {

// What style selectors match an element by: its tag name, id and classes, all in lower case (litehtml
// matches classes and ids without regard to case; taking tags so too can only match more).
struct ElementNames {
    std::string tag, id;
    std::vector<std::string> classes;

    static ElementNames of(const GumboElement& element);
};

}  // namespace platform
