#pragma once
#include "platform/services/web/WebView.h"
#include "tests/support/UntilItHappens.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace testsupport {

// The first point of the web view (scanning the page row by row) where an element with this tag (and this
// id, unless empty) lies under the finger, in the view's coordinates; the page's process looks for it, a
// few rows a script: a point's elements take milliseconds to describe in the sanitizer build, and each
// script must stay far inside the process's deadline for one on a loaded machine.
inline std::optional<platform::Point> pointOfElement(platform::WebView& view, const std::string& tag,
                                                     const std::string& id = "") {
    constexpr double kBand = 32;
    const std::weak_ptr<platform::View> alive = view.weak_from_this();  // a page that fails may close it
    const platform::Size size = view.pageSize();
    const double offset = view.contentOffset().y;
    for (double top = 0; top < size.height && !alive.expired(); top += kBand) {
        const std::string script =
            "(function () { for (var y = " + std::to_string(top) + "; y < " +
            std::to_string(std::min(top + kBand, size.height)) + "; y += 8) for (var x = 20; x < " +
            std::to_string(size.width - 10) + "; x += 20) for (var e = document.elementFromPoint(x, y - " +
            std::to_string(offset) + "); e; e = e.parentNode) if (e.tagName == '" + tag + "' && ('" + id +
            "' == '' || e.getAttribute('id') == '" + id + "')) return x + ',' + y; return ''; })()";
        std::optional<std::string> found;
        view.evaluateJavaScript(script, [&](const std::string& answer) { found = answer; });
        if (!runUntilItHappens([&] { return found.has_value(); })) return std::nullopt;
        if (found->empty()) continue;
        const size_t comma = found->find(',');
        return platform::Point{std::stod(found->substr(0, comma)),
                               std::stod(found->substr(comma + 1)) - offset};
    }
    return std::nullopt;
}

}  // namespace testsupport
