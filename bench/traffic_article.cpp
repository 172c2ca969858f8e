// The article page of the sample city's longest story (its feature report: ten paragraphs and ten
// pictures), as the news page opens it:
// - its HTML laid out at 320 points and the first screen drawn at scale 2 with its pictures in place.
//   Goal: under 16 ms, one frame (the web_article bench's goal).
// - a tap on its first picture answered through the page script in the page's process: the bundle's
//   script evaluated, then the element names and the picture's address at the point, each a round trip.
//   Goal: under 2 ms.
// The medians are printed at the end of the run.
#include "api/ApiConfig.h"
#include "api/GlobalDatas.h"
#include "api/NetWorkHelper.h"
#include "bench/MedianReporter.h"
#include "bench/PageView.h"
#include "model/EtyNews.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bytes.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/services/web/WebPage.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "tools/sample-server/SampleCity.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

using namespace platform;
using bench::MedianReporter;

namespace {

constexpr Size kScreen{320, 568};
constexpr double kScale = 2;
constexpr int kNewestStory = 3081, kOldestStory = 3056;  // the sample city's story ids

sampleserver::SampleServer& server() {
    static sampleserver::SampleServer instance;
    return instance;
}

struct Article {
    std::string html;
    std::map<std::string, std::shared_ptr<Image>> pictures;  // by address
    Point picture;                                           // a point on its first picture
};
Article longest;

std::string articleOf(int id) {
    std::string html;
    bool ended = false;
    auto news = EtyNews::createNew(Json(), Json(), Json(std::to_string(id)), Json(), Json());
    GlobalDatas::getNewsContentByNews(news, {.completed =
                                                 [&](Json record) {
                                                     if (const auto* text = record["newscontent"].asString())
                                                         html = *text;
                                                 },
                                             .finally = [&] { ended = true; }});
    RunLoop::main().runUntil([&] { return ended; });
    return html;
}

void fetchPictures(Article& article) {
    WebPage page(article.html, "", [&](const std::string& url) { article.pictures[url] = nullptr; });
    int waiting = 0;
    for (auto& [url, picture] : article.pictures) {
        ++waiting;
        NetWorkHelper::getImageFromUrl(
            url,
            [&picture, &waiting](std::shared_ptr<Image> image) {
                picture = std::move(image);
                --waiting;
            },
            [&waiting] { --waiting; });
    }
    RunLoop::main().runUntil([&] { return waiting == 0; });
}

std::shared_ptr<WebPage> laidOutPage(const Article& article) {
    auto page = std::make_shared<WebPage>(article.html, "", nullptr);
    for (const auto& [url, picture] : article.pictures)
        if (picture) page->setImage(url, picture);
    page->layOut(kScreen);
    return page;
}

bool prepare() {
    for (int id = kOldestStory; id <= kNewestStory; ++id) {
        std::string html = articleOf(id);
        if (html.size() > longest.html.size()) longest.html = std::move(html);
    }
    if (longest.html.empty()) return false;
    fetchPictures(longest);
    const auto page = laidOutPage(longest);
    for (double y = 0; y < kScreen.height; y += 4)
        for (const WebElement& element : page->elementsAt({160, y}))
            if (element.tagName == "IMG") {
                longest.picture = {160, y};
                return true;
            }
    return false;
}

void BM_LongestArticleLayOutAndFirstFrame(benchmark::State& state) {
    const auto surface = RenderSurface::create(kScreen, kScale);
    for (auto _ : state) {
        const auto view = std::make_shared<bench::PageView>(Rect{{0, 0}, kScreen});
        view->setBackgroundColor({1, 1, 1, 1});
        view->setPage(laidOutPage(longest));
        Renderer::render(*view, *surface);
        benchmark::DoNotOptimize(surface->data());
    }
    state.counters["html_bytes"] = double(longest.html.size());
    state.counters["pictures"] = double(longest.pictures.size());
}

// The three scripts go to the page's process one after another, as the article screen sends them; the
// time runs until the last answer is in.
void BM_PictureTapScriptLookup(benchmark::State& state) {
    const auto webView = std::make_shared<WebView>(Rect{{0, 0}, kScreen});
    webView->loadHTMLString(longest.html);
    // The page is laid out again as its pictures arrive: the tap looks at the page with them in place.
    RunLoop::main().runUntil([&] { return !webView->isLoading() && webView->hasPage(); });
    webView->layoutIfNeeded();
    const auto script = readFileOfAtMost(AppHome::resources() / "JSTools.js", AppHome::kMaxResourceLength);
    if (!script) {
        state.SkipWithError("no page script JSTools.js in the bundle");
        return;
    }
    const std::string jsTools = textOf(*script);
    const std::string at =
        "(" + std::to_string(int(longest.picture.x)) + "," + std::to_string(int(longest.picture.y)) + ");";
    bool foundPicture = false;
    for (auto _ : state) {
        std::string tags, source;
        bool answered = false;
        webView->evaluateJavaScript(jsTools, [](const std::string&) {});
        webView->evaluateJavaScript("MyAppGetHTMLElementsAtPoint" + at,
                                    [&](const std::string& found) { tags = found; });
        webView->evaluateJavaScript("MyAppGetLinkSRCAtPoint" + at, [&](const std::string& found) {
            source = found;
            answered = true;
        });
        RunLoop::main().runUntil([&] { return answered; });
        foundPicture = tags.find(",IMG,") != std::string::npos && !source.empty();
        benchmark::DoNotOptimize(source.data());
    }
    if (!foundPicture) state.SkipWithError("the tap found no picture");
}

BENCHMARK(BM_LongestArticleLayOutAndFirstFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PictureTapScriptLookup)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void printGoals(const MedianReporter& medians) {
    const double frame = medians.median("BM_LongestArticleLayOutAndFirstFrame");
    const double tap = medians.median("BM_PictureTapScriptLookup");
    std::printf(
        "\nmedian longest article (%zu bytes, %zu pictures) laid out and drawn %.0f us (goal < 16000 us)\n",
        longest.html.size(), longest.pictures.size(), frame);
    std::printf("median picture tap through the page script %.0f us (goal < 2000 us)\n", tap);
}

}  // namespace

int main(int argc, char** argv) {
    RunLoop::main();  // the loop belongs to this thread
    BackgroundQueue::shared();
    AppHome::setRoot(std::filesystem::temp_directory_path() / "traffic-bench-traffic-article");
    sampleserver::registerSampleCity(server());
    if (!server().start()) return 1;
    setApiServerHost("127.0.0.1:" + std::to_string(server().port()));
    if (!prepare()) {
        std::fprintf(stderr, "no article with a picture came from the sample city\n");
        return 1;
    }
    const int result = MedianReporter::run(argc, argv, printGoals);
    server().stop();
    return result;
}
