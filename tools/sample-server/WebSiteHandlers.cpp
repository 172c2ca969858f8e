#include "tools/sample-server/WebSiteHandlers.h"

#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/SampleServer.h"

#include <string>

namespace sampleserver {

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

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
};

// The vehicle-administration office's pages, and the push messages' pages.
const SitePage kSitePages[] = {
    {"/html/jdc/index.html", "机动车业务指南",
     "注册登记、转移登记、变更登记和抵押登记的办理条件与所需材料。"},
    {"/html/jsz/index.html", "驾驶证业务指南", "驾驶证申领、换证、补证和审验的办理条件与所需材料。"},
    {"/ZiZhu/New/jszyw.html", "办理驾驶证业务", "请携带身份证明和驾驶证，到自助服务区按提示办理。"},
    {"/ZiZhu/New/jdcyw.html", "办理机动车业务", "请携带机动车登记证书和行驶证，到自助服务区按提示办理。"},
    {"/ZiZhu/ZiZhuCX.aspx", "业务办理查询", "输入受理编号即可查询业务办理进度。"},
    {"/ZiZhu/New/flow.html", "办理流程和所需材料", "取号、受理、审核、缴费、领证，全程约三十分钟。"},
    {"/push/notice.html", "交通管制通知", "因道路施工，本周六晚八点起相关路段实行临时交通管制。"},
    {"/push/weather.html", "恶劣天气出行提示", "预计明日有大雾，高速公路可能临时封闭，请合理安排出行。"},
};

// The violation-query site answers the posted plate with its record, a picture named relative to the site.
Answer violationRecord(const Request& request) {
    const auto plate = request.field("plate");
    if (!plate || plate->empty()) return Answer::raw(400, kHtml, page("查询失败", "<p>请输入车牌号码。</p>"));
    return html(page(*plate + " 违法记录",
                     "<p><img src=\"/pictures/site-badge.png\" width=\"120\" height=\"60\"></p>"
                     "<table><tr><th>时间</th><th>地点</th><th>行为</th></tr>"
                     "<tr><td>2026-11-02</td><td>" +
                         cityMap().roads.front().name +
                         "</td><td>违反禁令标志</td></tr></table>"
                         "<p class=\"note\">共 1 条未处理记录。</p>"));
}

platform::Bytes drawBadge() {
    PictureCanvas canvas(480, 240, {0.11, 0.31, 0.55});
    canvas.fillCircle(100, 120, 70, {1, 1, 1, 0.9});
    canvas.fillRect(70, 90, 60, 60, {0.11, 0.31, 0.55});
    canvas.text(200, 70, "交警服务", 52, {1, 1, 1}, true);
    canvas.text(200, 150, cityMap().cityName, 36, {1, 1, 1, 0.85});
    return canvas.png();
}

}  // namespace

void registerWebSiteHandlers(SampleServer& server) {
    server.handle("/pages/guide.html", [](const Request&) { return html(guidePage()); });
    server.handle("/pages/guide-2.html", [](const Request&) { return html(guideSecondPage()); });
    server.handle("/pages/moved.html",
                  [](const Request&) { return Answer::redirect(302, "/pages/guide.html"); });
    for (const SitePage& site : kSitePages) {
        server.handle(site.path, [&site](const Request&) {
            return html(page(site.title, std::string("<p>") + site.text + "</p>"));
        });
    }
    server.handle("/index.aspx", violationRecord);
    serveDrawnPicture(server, "/pictures/site-badge.png", drawBadge, "image/png");
}

}  // namespace sampleserver
