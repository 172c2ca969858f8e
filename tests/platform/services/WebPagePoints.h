#pragma once
#include "platform/services/web/WebView.h"
#include "tests/support/UntilItHappens.h"

#include <optional>
#include <string>

namespace testsupport {

// The first point of the web view (scanning the page row by row) where an element with this tag (and this
// id, unless empty) lies under the finger, in the view's coordinates; the page's process looks for it.
inline std::optional<platform::Point> pointOfElement(platform::WebView& view, const std::string& tag,
                                                     const std::string& id = "") {
    const platform::Size size = view.pageSize();
    const std::string script =
        "(function () { for (var y = 0; y < " + std::to_string(size.height) +
        "; y += 4) for (var x = 20; x < " + std::to_string(size.width - 10) +
        "; x += 20) for (var e = document.elementFromPoint(x, y - " + std::to_string(view.contentOffset().y) +
        "); e; e = e.parentNode) if (e.tagName == '" + tag + "' && ('" + id +
        "' == '' || e.getAttribute('id') == '" + id + "')) return x + ',' + y; return ''; })()";
    std::optional<std::string> found;
    view.evaluateJavaScript(script, [&](const std::string& answer) { found = answer; });
    if (!runUntilItHappens([&] { return found.has_value(); }) || found->empty()) return std::nullopt;
    const size_t comma = found->find(',');
    return platform::Point{std::stod(found->substr(0, comma)),
                           std::stod(found->substr(comma + 1)) - view.contentOffset().y};
}

}  // namespace testsupport
