// Pages for the web page benches: a long news article as a portal serves it, and the largest page the
// page cost limits admit.
#pragma once
#include "platform/services/web/PageCost.h"
#include "platform/services/web/PageGate.h"

#include <string>

namespace bench {

// Builds HTML test pages as strings in memory, with no file or network access. One page is joined
// from fixed text and fixed counts, so it is the same on every call. The other is found by search:
// candidate pages are built at growing sizes and put to the page gate, and the largest counts it
// admits make the result. Nothing is cached, so a caller pays for the whole build, and for the
// search, on each call.
inline std::string repeated(const std::string& piece, int times) {
    std::string all;
    for (int index = 0; index < times; ++index) all += piece;
    return all;
}

// Some 300 KB and several thousand elements: a style sheet, a configuration script, a menu, the story
// with pictures and a table, related links, readers' comments and a footer.
inline std::string longArticle() {
    static const char* const kSentences[] = {
        "记者从市公安局交通警察支队获悉，今冬道路交通安全整治工作已于近日全面展开。",
        "整治期间，交警部门将在主要路口和高速公路出入口增设执勤点，重点查处酒后驾驶、超速行驶等违法行为。",
        "雨雪天气路面湿滑，驾驶人应减速慢行，保持安全车距，避免急刹车和急转弯。",
        "交警部门提醒广大驾驶人遵守交通法规，文明出行，安全出行。",
    };
    // The index wraps, so a paragraph that asks for four sentences in a row gets all four,
    // starting from a different one each time: paragraph 2 takes 2, 3, 0, 1. The index must not be
    // negative.
    const auto sentence = [](int index) { return std::string(kSentences[index % 4]); };
    std::string page =
        "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width\"><title>冬季道路交通安全整治全面展开</title><style>";
    // Only block0 to block5 occur in the body, so the other 144 rules match nothing but still have
    // to be parsed and considered.
    for (int rule = 0; rule < 150; ++rule) {
        page += ".block" + std::to_string(rule) + " .title a, .block" + std::to_string(rule) +
                " li{color:#333;font-size:14px;margin:0 0 4px}";
    }
    page +=
        ".clearfix:after{content:\"\";display:table;clear:both}.nav li{display:inline-block;padding:0 6px}"
        ".data td,.data th{padding:4px;border:1px solid #ccc}.figure img{max-width:100%}</style><script>"
        "var config={";
    // Each entry ends in a comma, the last one too, which a JavaScript object literal allows.
    for (int entry = 0; entry < 1800; ++entry)
        page += "\"channel" + std::to_string(entry) + "\":{\"id\":" + std::to_string(entry) +
                ",\"path\":\"/c/" + std::to_string(entry) + "/index.html\"},";
    page +=
        "};</script></head><body><div class=\"header clearfix\"><a href=\"/\"><img src=\"logo.png\" "
        "alt=\"交通\">"
        "</a><ul class=\"nav\">";
    for (int item = 0; item < 60; ++item)
        page += "<li><a href=\"/c/" + std::to_string(item) + "\">栏目" + std::to_string(item) + "</a></li>";
    page +=
        "</ul></div><div class=\"main clearfix\"><div class=\"article\"><h1>冬季道路交通安全整治全面展开</h1>"
        "<div class=\"meta\"><span>2026-12-12 09:05</span> <span>来源：市交警支队</span></div>";
    for (int paragraph = 0; paragraph < 110; ++paragraph) {
        page += "<p>" + sentence(paragraph) + "<a href=\"/news/" + std::to_string(paragraph) + ".html\">" +
                sentence(paragraph + 1) + "</a><strong>" + sentence(paragraph + 2) + "</strong>" +
                sentence(paragraph + 3) + "</p>";
        // True for paragraphs 9, 19, up to 109, which gives 11 pictures.
        if (paragraph % 10 == 9)
            page += "<div class=\"figure\"><img src=\"pictures/" + std::to_string(paragraph) +
                    ".jpg\" width=\"600\" height=\"400\"><p class=\"caption\">" + sentence(paragraph) +
                    "</p></div>";
    }
    page +=
        "<table class=\"data\"><thead><tr><th>路段</th><th>时段</th><th>车流</th><th>均速</th><th>事故</th>"
        "<th>备注</th></tr></thead><tbody>";
    for (int row = 0; row < 40; ++row)
        page += "<tr><td>站前路" + std::to_string(row) + "</td><td>07:00-09:00</td><td>" +
                std::to_string(1200 + row) + "</td><td>" + std::to_string(20 + row % 30) + " km/h</td><td>" +
                std::to_string(row % 3) + "</td><td>早高峰</td></tr>";
    page += "</tbody></table></div><div class=\"sidebar\">";
    for (int block = 0; block < 6; ++block) {
        page += "<div class=\"block" + std::to_string(block) +
                "\"><h3 class=\"title\"><a href=\"#\">相关新闻</a>"
                "</h3><ul>";
        // The cut at 36 counts bytes: the sentences open with three-byte UTF-8 characters, so it
        // keeps 12 whole ones. A sentence with ASCII near its start could be cut inside a
        // character.
        for (int link = 0; link < 40; ++link)
            page += "<li><a href=\"/news/" + std::to_string(block * 100 + link) + ".html\">" +
                    sentence(link).substr(0, 36) + "</a><span>12-" + std::to_string(10 + link % 20) +
                    "</span></li>";
        page += "</ul></div>";
    }
    // Closes the sidebar and then the main block, so the comments sit beside the story, not inside
    // it.
    page += "</div></div><div class=\"comments\">";
    for (int comment = 0; comment < 150; ++comment)
        page +=
            "<div class=\"comment clearfix\"><div class=\"avatar\"><img src=\"a.png\" width=\"40\" "
            "height=\"40\">"
            "</div><div class=\"body\"><p class=\"user\"><a href=\"/u/" +
            std::to_string(comment) + "\">用户" + std::to_string(comment) +
            "</a><span>12-12 10:" + std::to_string(10 + comment % 50) + "</span></p><p>" + sentence(comment) +
            sentence(comment + 1) + "</p><div class=\"actions\"><a href=\"#\">回复</a> <a href=\"#\">赞 " +
            std::to_string(comment) + "</a></div></div></div>";
    page += "</div><div class=\"footer\">";
    for (int link = 0; link < 100; ++link)
        page += "<a href=\"/about/" + std::to_string(link) + "\">链接" + std::to_string(link) + "</a> ";
    // The closing 0 follows the last repeated comma, so the array has 20,001 elements.
    page += "</div><script>var stats=[" + repeated("0,", 20000) + "0];</script></body></html>";
    return page;
}

// A page at every limit at once, as far as one page can be: its deepest elements, its tables in tables,
// a table of the most cells and one of the most rows, a style sheet of the most selector tests, and as
// many words and elements besides as the limits leave room for.
inline std::string largestAdmittedPage() {
    using platform::PageCost;
    const int deep = PageCost::kMaxNesting - 3;
    // The wide cell makes a grid of 100 rows by this many columns, and the table of most rows adds
    // one cell a row. With limits of 20,000 cells and 2,000 rows this gives 178 columns: 17,800 +
    // 2,000 cells, leaving 200 spare for the nested tables.
    const int columns = int(PageCost::kMaxTableCells - PageCost::kMaxTableRows) / 100 - 2;
    const auto build = [&](int selectors, int paragraphs, int spans) {
        std::string page = "<html><head><style>";
        // Each name leaves a comma behind, which the b after the loop completes; a list ending in
        // a comma would void the whole rule.
        for (int index = 0; index < selectors; ++index) page += ".c" + std::to_string(index) + ",";
        page += "b{color:red}</style></head><body>" + repeated("<div>", deep) + "深" +
                repeated("</div>", deep) + repeated("<table><tr><td>", PageCost::kMaxTableNesting) + "表" +
                repeated("</td></tr></table>", PageCost::kMaxTableNesting) + "<table><tr><td colspan=\"" +
                std::to_string(columns) + "\">格</td></tr>" + repeated("<tr><td>格</td></tr>", 99) +
                "</table><table>" + repeated("<tr><td>行</td></tr>", int(PageCost::kMaxTableRows)) +
                "</table>" + repeated("<p>" + repeated("a ", 200) + "</p>", paragraphs) + "<p>" +
                repeated("<span></span>", spans) + "</p></body></html>";
        return page;
    };
    // The most of each that still leaves the page admitted, words before elements.
    const auto most = [](auto admits) {
        // Low counts as admitted and high ends up refused; doubling finds the bracket and halving
        // narrows it. If 5 is the most, high goes 1, 2, 4, 8, then 4 passes, 6 fails, 5 passes and
        // low is 5. Zero is returned untested, and the test must fail from some count onwards or
        // the doubling does not end.
        int low = 0, high = 1;
        while (admits(high)) high *= 2;
        while (high - low > 1) (admits((low + high) / 2) ? low : high) = (low + high) / 2;
        return low;
    };
    const auto admitted = [](const std::string& page) { return platform::admittedPage(page).has_value(); };
    // The page probed here has no filler yet, so the gate alone would let selectors use up the
    // tests that later elements need. The second condition reserves them beforehand, reckoning
    // with the full element limit. The product is taken in double so it cannot overflow an int.
    const int selectors = most([&](int count) {
        return admitted(build(count, 0, 0)) &&
               double(count) * (2000 + PageCost::kMaxElements) < 0.9 * PageCost::kMaxSelectorTests;
    });
    const int paragraphs = most([&](int count) { return admitted(build(selectors, count, 0)); });
    // Empty spans add elements without words, so they can still fill the page once no further
    // paragraph fits.
    const int spans = most([&](int count) { return admitted(build(selectors, paragraphs, count)); });
    return build(selectors, paragraphs, spans);
}

}  // namespace bench
