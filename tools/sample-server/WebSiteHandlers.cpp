/*
 * Builds small HTML pages for a guide, an office site, push notices and a violation query, and
 * serves the badge picture they show. Each page is put together on request by the same wrapper,
 * from literals, a static table and the city map; no request changes anything a later one sees.
 * The handlers of the table's pages hold references into it, so the table has to stay in place
 * while the server runs.
 */
#include "tools/sample-server/WebSiteHandlers.h"

#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/SampleServer.h"

#include <string>
#include <utility>
#include <vector>

namespace sampleserver {

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

// The title appears twice, in the head and as the heading; the body is markup and goes in as it
// stands.
std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title><style>body{margin:12px;font-size:16px;color:#222}"
           "h1{font-size:22px;color:#1c4f8c;margin:0 0 10px 0}"
           ".note{color:#666;font-size:14px}"
           ".box{border:1px solid #c8d4e4;background-color:#f3f7fc;padding:8px;margin:10px 0}"
           "table{border-collapse:collapse;width:100%}td,th{border:1px solid "
           "#c8d4e4;padding:4px;font-size:14px}"
           "th{background-color:#e8eef7}"
           "</style></head><body><h1>" +
           title + "</h1>" + body + "</body></html>";
}

Answer html(const std::string& text) {
    return Answer::raw(200, kHtml, text);
}

// The guide's first page: Chinese text, a picture named relative to the page, a link to the next page.
std::string guidePage() {
    // Seen from "/pages/guide.html", "../pictures/site-badge.png" leads to
    // "/pictures/site-badge.png" and "guide-2.html" to "/pages/guide-2.html", both registered
    // below. Serving the guide at another depth would break the picture.
    return page(
        "出行服务指南",
        "<p>欢迎使用" + cityMap().cityName +
            "交通出行服务。雨雪天气请减速慢行，注意保持安全车距。</p>"
            "<p><img id=\"badge\" src=\"../pictures/site-badge.png\" width=\"240\" height=\"120\"></p>"
            "<p class=\"note\">图为本市交警服务标志。</p>"
            "<p><a id=\"next\" href=\"guide-2.html\">下一页：违法处理须知</a></p>");
}

std::string guideSecondPage() {
    return page("违法处理须知",
                "<div class=\"box\">交通违法记录可在网上查询，并于十五日内到指定窗口处理。</div>"
                "<p><a href=\"guide.html\">返回出行服务指南</a></p>");
}

struct SitePage {
    const char* path;
    const char* title;
    const char* text;
    std::vector<std::pair<const char*, const char*>> table;  // item and what it takes; none for a notice
};

// The vehicle-administration office's pages, and the push messages' pages.
const std::vector<SitePage>& sitePages() {
    // Built on the first call and kept for the rest of the program. Registration captures
    // references to these entries, so returning a copy instead would leave the handlers with
    // dangling ones.
    static const std::vector<SitePage> pages = {
        {"/html/jdc/index.html",
         "机动车业务指南",
         "注册登记、转移登记、变更登记和抵押登记的办理条件与所需材料。",
         {{"注册登记", "身份证明、购车发票、合格证"}, {"转移登记", "登记证书、行驶证、买卖合同"}}},
        {"/html/jsz/index.html",
         "驾驶证业务指南",
         "驾驶证申领、换证、补证和审验的办理条件与所需材料。",
         {{"期满换证", "身份证明、驾驶证、体检证明"}, {"遗失补证", "身份证明、一寸照片"}}},
        {"/ZiZhu/New/jszyw.html",
         "办理驾驶证业务",
         "请携带身份证明和驾驶证，到自助服务区按提示办理。",
         {{"自助换证", "约十分钟"}, {"自助审验", "约五分钟"}}},
        {"/ZiZhu/New/jdcyw.html",
         "办理机动车业务",
         "请携带机动车登记证书和行驶证，到自助服务区按提示办理。",
         {{"补领号牌", "约十五分钟"}, {"检验合格标志", "约五分钟"}}},
        {"/ZiZhu/ZiZhuCX.aspx",
         "业务办理查询",
         "输入受理编号即可查询业务办理进度。",
         {{"受理编号", "见受理凭证右上角"}, {"办理进度", "受理、审核、制证、待领取"}}},
        {"/ZiZhu/New/flow.html",
         "办理流程和所需材料",
         "取号、受理、审核、缴费、领证，全程约三十分钟。",
         {{"第一步", "取号排队"}, {"第二步", "窗口受理、审核材料"}, {"第三步", "缴费、领取证件"}}},
        {"/push/notice.html", "交通管制通知", "因道路施工，本周六晚八点起相关路段实行临时交通管制。", {}},
        {"/push/weather.html",
         "恶劣天气出行提示",
         "预计明日有大雾，高速公路可能临时封闭，请合理安排出行。",
         {}},
    };
    return pages;
}

std::string tableOf(const std::vector<std::pair<const char*, const char*>>& rows, const char* head1,
                    const char* head2) {
    // The first literal is wrapped in a string because two character pointers cannot be added.
    // Without rows the result would still have its heading row, so sitePage leaves out the call
    // for an empty table.
    std::string table = std::string("<table><tr><th>") + head1 + "</th><th>" + head2 + "</th></tr>";
    for (const auto& [item, detail] : rows)
        table += std::string("<tr><td>") + item + "</td><td>" + detail + "</td></tr>";
    return table + "</table>";
}

std::string sitePage(const SitePage& site) {
    std::string body = std::string("<p>") + site.text + "</p>";
    // Notices have an empty table and stay a single paragraph; the badge comes only along with a
    // table. Its address starts at the root because these pages lie at different depths, such as
    // "/html/jdc/index.html" and "/ZiZhu/ZiZhuCX.aspx".
    if (!site.table.empty())
        body += "<p><img src=\"/pictures/site-badge.png\" width=\"160\" height=\"80\"></p>" +
                tableOf(site.table, "事项", "说明");
    return page(site.title, body);
}

// The violation-query site answers the posted plate with its record, a picture named relative to the
// site: two violations for one plate, none for the others, and a server error for the marked plate.
Answer violationRecord(const Request& request) {
    const auto plate = request.field("plate");
    // A missing plate and an empty one are both answered with 400, before the plate is compared
    // with the marked ones.
    if (!plate || plate->empty()) return Answer::raw(400, kHtml, page("查询失败", "<p>请输入车牌号码。</p>"));
    if (*plate == violationErrorPlate())
        return Answer::raw(500, kHtml, page("系统繁忙", "<p>查询服务暂时不可用，请稍后再试。</p>"));
    // This text stands unless the plate is the known one, so an unknown plate is answered with 200
    // and a normal page, not an error.
    std::string record = "<p class=\"note\">该车辆暂无未处理的违法记录。</p>";
    if (*plate == violationPlate()) {
        // The two places are the map's first and last roads, so the map needs at least one road;
        // with exactly one, both rows name it.
        const auto& roads = cityMap().roads;
        record = "<table><tr><th>时间</th><th>地点</th><th>行为</th></tr><tr><td>2026-11-02 08:14</td><td>" +
                 roads.front().name + "</td><td>违反禁令标志指示</td></tr><tr><td>2026-11-19 17:40</td><td>" +
                 roads.back().name +
                 "</td><td>机动车违反规定停放</td></tr></table><p class=\"note\">共 2 条未处理记录。</p>";
    }
    return html(page(*plate + " 违法记录",
                     "<p><img src=\"/pictures/site-badge.png\" width=\"120\" height=\"60\"></p>" + record));
}

platform::Bytes drawBadge() {
    // The canvas is twice the 240 by 120 the guide shows. The other pages show it at 160 by 80 and
    // 120 by 60, so the 2:1 shape holds everywhere; a canvas of another shape would look
    // stretched.
    PictureCanvas canvas(480, 240, {0.11, 0.31, 0.55});
    canvas.fillCircle(100, 120, 70, {1, 1, 1, 0.9});
    // Drawn after the disc and in the background's colour, this square looks like a hole in it. It
    // runs from 70 to 130 across and 90 to 150 down, centred on the disc's (100, 120).
    canvas.fillRect(70, 90, 60, 60, {0.11, 0.31, 0.55});
    canvas.text(200, 70, "交警服务", 52, {1, 1, 1}, true);
    canvas.text(200, 150, cityMap().cityName, 36, {1, 1, 1, 0.85});
    return canvas.png();
}

}  // namespace

// The prefix comes from the city map, so the plate changes with the city. The query compares the
// whole plate with this result, prefix included.
std::string violationPlate() {
    return cityMap().platePrefix + "B7D21";
}

std::string violationErrorPlate() {
    return cityMap().platePrefix + "50000";
}

void registerWebSiteHandlers(SampleServer& server) {
    server.handle("/pages/guide.html", [](const Request&) { return html(guidePage()); });
    server.handle("/pages/guide-2.html", [](const Request&) { return html(guideSecondPage()); });
    // The client ends up at the guide's own address, so the guide's relative picture and link
    // resolve as if it had been opened directly.
    server.handle("/pages/moved.html",
                  [](const Request&) { return Answer::redirect(302, "/pages/guide.html"); });
    // Capturing by reference is sound only because sitePages() returns a static list; the
    // reference is to the list's element, not to the loop's variable.
    for (const SitePage& site : sitePages())
        server.handle(site.path, [&site](const Request&) { return html(sitePage(site)); });
    server.handle("/index.aspx", violationRecord);
    // The type has to match what drawBadge returns, which is PNG data.
    serveDrawnPicture(server, "/pictures/site-badge.png", drawBadge, "image/png");
}

}  // namespace sampleserver
