// A news article opens in a web view: its 20 KB of HTML are parsed, laid out at 320 points and the first
// screen drawn at scale 2, all within one 16.7 ms frame. The same text drawn as one plain label is the
// floor: the page may cost at most five times that, the two timed taking turns. Drawing an already laid-out
// page (a scroll step) is measured too, and so are a long article as a portal serves it (some 300 KB) and
// the largest page the page cost limits admit, each read by the gate, laid out and its first screen drawn.
// This is the page engine alone, as the page process runs it; bench_web_page_process times the page as the
// app shows it. The medians and their ratios are printed at the end of the run.
#include "bench/MedianReporter.h"
#include "bench/PageView.h"
#include "bench/TakingTurns.h"
#include "bench/WebPages.h"
#include "platform/services/web/PageGate.h"
#include "platform/services/web/WebPage.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/text/TextLayout.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace platform;
using bench::MedianReporter;

namespace {

constexpr Size kScreen{320, 568};
constexpr double kScale = 2;
constexpr size_t kArticleBytes = 20 * 1024;

const char* const kSentences[] = {
    "记者从市公安局交通警察支队获悉，今冬道路交通安全整治工作已于近日全面展开。",
    "整治期间，交警部门将在主要路口和高速公路出入口增设执勤点，重点查处酒后驾驶、超速行驶等违法行为。",
    "雨雪天气路面湿滑，驾驶人应减速慢行，保持安全车距，避免急刹车和急转弯。",
    "交警部门提醒广大驾驶人遵守交通法规，文明出行，安全出行。",
};

// The article's paragraphs as plain text, and as the page the server sends (a title, a time, paragraphs).
struct Article {
    std::string text;
    std::string html;
};

const Article& article() {
    static const Article made = [] {
        Article built;
        built.html =
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>冬季道路交通安全整治</title></head>"
            "<body><h1>冬季道路交通安全整治全面展开</h1><p class=\"time\">2026-12-12 09:05</p>";
        for (size_t index = 0; built.html.size() < kArticleBytes; ++index) {
            const std::string paragraph = std::string(kSentences[index % 4]) + kSentences[(index + 1) % 4];
            built.html += "<p>" + paragraph + "</p>";
            built.text += paragraph + "\n";
        }
        built.html += "</body></html>";
        return built;
    }();
    return made;
}

void drawFirstScreen(const std::shared_ptr<const WebPage>& page, RenderSurface& surface) {
    const auto view = std::make_shared<bench::PageView>(Rect{{0, 0}, kScreen});
    view->setBackgroundColor({1, 1, 1, 1});
    view->setPage(page);
    Renderer::render(*view, surface);
}

// Each turn lays its text out afresh, as an article opened for the first time does: the layouts the
// previous turn kept would spare the label its shaping and leave it no floor to compare with.
void layOutAndDraw(const std::string& html, RenderSurface& surface) {
    forgetLaidOutTexts();
    auto page = std::make_shared<WebPage>(html, "", nullptr);
    page->layOut(kScreen);
    drawFirstScreen(page, surface);
    benchmark::DoNotOptimize(surface.data());
}

void layOutAndDrawArticle(RenderSurface& surface) {
    layOutAndDraw(article().html, surface);
}

void drawAsOneLabel(RenderSurface& surface) {
    forgetLaidOutTexts();
    const auto label = std::make_shared<Label>(Rect{{8, 8}, {kScreen.width - 16, kScreen.height - 16}});
    label->setBackgroundColor({1, 1, 1, 1});
    label->setText(article().text);
    label->setFont(Font::systemFont(16));
    label->setNumberOfLines(0);
    Renderer::render(*label, surface);
    benchmark::DoNotOptimize(surface.data());
}

// A long page read by the gate, laid out and its first screen drawn, each iteration afresh.
void layOutAndDrawEach(benchmark::State& state, const std::string& html) {
    const auto surface = RenderSurface::create(kScreen, kScale);
    for (auto _ : state) layOutAndDraw(html, *surface);
    state.counters["html_bytes"] = double(html.size());
    state.counters["shown"] = WebPage(html, "", nullptr).isRefused() ? 0 : 1;
}

void BM_LongArticleLayOutAndDraw(benchmark::State& state) {
    static const std::string html = bench::longArticle();
    layOutAndDrawEach(state, html);
}

void BM_LongArticleGate(benchmark::State& state) {
    static const std::string html = bench::longArticle();
    for (auto _ : state) benchmark::DoNotOptimize(admittedPage(html));
}

void BM_LargestPageLayOutAndDraw(benchmark::State& state) {
    static const std::string html = bench::largestAdmittedPage();
    layOutAndDrawEach(state, html);
}

void BM_ArticleLayOutAndDraw(benchmark::State& state) {
    const auto surface = RenderSurface::create(kScreen, kScale);
    for (auto _ : state) layOutAndDrawArticle(*surface);
    state.counters["html_bytes"] = double(article().html.size());
}

void BM_ArticleDrawOnly(benchmark::State& state) {
    const auto surface = RenderSurface::create(kScreen, kScale);
    auto page = std::make_shared<WebPage>(article().html, "", nullptr);
    page->layOut(kScreen);
    for (auto _ : state) {
        drawFirstScreen(page, *surface);
        benchmark::DoNotOptimize(surface->data());
    }
}

void BM_SameTextAsOneLabel(benchmark::State& state) {
    const auto surface = RenderSurface::create(kScreen, kScale);
    for (auto _ : state) drawAsOneLabel(*surface);
}

// The page and the label in every iteration, taking turns, so their ratio compares them under the same
// load.
void BM_ArticleAgainstLabel(benchmark::State& state) {
    const auto surface = RenderSurface::create(kScreen, kScale);
    bench::TakingTurns turns;
    for (auto _ : state)
        turns.run([&] { layOutAndDrawArticle(*surface); }, [&] { drawAsOneLabel(*surface); });
    state.counters["ratio"] = turns.ratio();
}

BENCHMARK(BM_ArticleLayOutAndDraw)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ArticleDrawOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SameTextAsOneLabel)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ArticleAgainstLabel)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LongArticleLayOutAndDraw)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LongArticleGate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LargestPageLayOutAndDraw)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void printRatios(const MedianReporter& medians) {
    const double page = medians.median("BM_ArticleLayOutAndDraw"),
                 label = medians.median("BM_SameTextAsOneLabel");
    const double draw = medians.median("BM_ArticleDrawOnly");
    if (page <= 0 || label <= 0) return;
    std::printf(
        "\nmedian article (%zu bytes) laid out and drawn %.0f us, the plain label %.0f us; %.1f%% of a 16.7 "
        "ms "
        "frame\nthe article taking turns with the label: %.1f x (goal at most 5)\n",
        article().html.size(), page, label, page / 16667 * 100,
        medians.counter("BM_ArticleAgainstLabel", "ratio"));
    std::printf("median redraw of the laid-out article %.0f us\n", draw);
    std::printf(
        "median long article (%.0f bytes, shown %.0f) read, laid out and drawn %.1f ms, of it the gate %.1f "
        "ms\n",
        medians.counter("BM_LongArticleLayOutAndDraw", "html_bytes"),
        medians.counter("BM_LongArticleLayOutAndDraw", "shown"),
        medians.median("BM_LongArticleLayOutAndDraw"), medians.median("BM_LongArticleGate"));
    std::printf("median largest admitted page (%.0f bytes, shown %.0f) read, laid out and drawn %.1f ms\n",
                medians.counter("BM_LargestPageLayOutAndDraw", "html_bytes"),
                medians.counter("BM_LargestPageLayOutAndDraw", "shown"),
                medians.median("BM_LargestPageLayOutAndDraw"));
}

}  // namespace

int main(int argc, char** argv) {
    return MedianReporter::run(argc, argv, printRatios);
}
