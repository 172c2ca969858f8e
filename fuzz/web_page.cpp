// Pages come from outside servers: any bytes must parse, lay out and answer what lies under a point
// without a crash, with the pictures they name arriving or failing to come. Drawing a page costs far more
// than laying it out, so only inputs that start with kDrawMarker are drawn too; the fuzzer finds the marker
// through its comparison hints, and seeds that carry it keep drawing in the replay.
#include "platform/services/web/WebPage.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"

#include <cairo.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr platform::Size kViewport{320, 568};
constexpr std::string_view kDrawMarker = "<!--draw-->";

void draw(const std::shared_ptr<platform::WebPage>& page) {
    static const auto surface = platform::RenderSurface::create(kViewport, 1);
    cairo_t* context = cairo_create(surface->cairoSurface());
    page->draw(context, platform::Rect{{0, 0}, kViewport});
    cairo_destroy(context);
}

// The picture handed back for the page's index-th picture: in turn one that failed to come, a small one,
// and one wider than the screen, so a page naming several meets every case the web view meets.
std::shared_ptr<platform::Image> pictureFor(size_t index) {
    static const std::shared_ptr<platform::Image> pictures[] = {nullptr, platform::Image::blank(48, 32),
                                                                platform::Image::blank(640, 200)};
    return pictures[index % std::size(pictures)];
}

}  // namespace

// The fonts load once here, before the first input, instead of inside the first input's time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::WebPage warmUp("<p>字 a <b>b</b></p>", "", {});
    warmUp.layOut(kViewport);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string html(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> named;
    auto page = std::make_shared<platform::WebPage>(html, "http://127.0.0.1/pages/",
                                                    [&](const std::string& url) { named.push_back(url); });
    page->layOut(kViewport);
    // As the web view does: laid out again only when a picture brings a size.
    bool layOutAgain = false;
    for (size_t index = 0; index < named.size(); ++index)
        layOutAgain = page->setImage(named[index], pictureFor(index)) || layOutAgain;
    if (layOutAgain) page->layOut(kViewport);
    if (html.starts_with(kDrawMarker)) draw(page);
    for (double y = 0; y < kViewport.height; y += 71) page->linkAt({160, y});
    return 0;
}
