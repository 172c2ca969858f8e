/*
 * Makes up the sample city's news and serves it as a paged list, a carousel, single articles, web
 * pages and drawn pictures. The stories are generated once, on first use, from templates filled
 * with a road and a district drawn from a seeded random source, and are then kept for the life of
 * the program. Rows and articles refer to pages and pictures by paths built from a story's id, and
 * registration uses the same path functions, so the links and the served files agree. The handlers
 * hold references to the kept stories, which must not be moved or changed afterwards.
 */
#include "tools/sample-server/NewsHandlers.h"

#include "tools/sample-server/CityClock.h"
#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/PagedAnswer.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/SampleServer.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

using platform::Json;
using Colour = PictureCanvas::Colour;

// Photo n of the scene is shown after paragraphs[n], so a story needs at least scenes + 1
// paragraphs. The first paragraph is the lead and has no scene photo.
struct CityNews {
    std::string id;
    std::string section;  // printed on its picture
    std::string title;
    std::string summary;
    std::vector<std::string> paragraphs;
    std::string time;
    // When false, the story has no thumbnail and no banner and is passed over by the carousel, but
    // it still has its page and its scene photos.
    bool hasPicture = true;
    Colour colour;
    int scenes = 2;  // photos from the scene, one after each paragraph from the second on
};

// One kind of story, told about a road or a district of the city.
struct Story {
    // The texts are made by plain functions, so the lambdas in the table can't capture anything.
    // Each gets both the road and the district and uses what it needs.
    const char* section;
    std::string (*title)(const CityRoad& road, const std::string& district);
    std::string (*summary)(const CityRoad& road, const std::string& district);
    Colour colour;
};

// makeNews goes through these kinds in turn, so their order sets the order of sections in the
// list, and adding a kind changes the kind of later stories.
const Story kStories[] = {
    {"警务动态",
     [](const CityRoad&, const std::string& d) { return d + "开展冬季道路交通安全整治"; },
     [](const CityRoad&, const std::string& d) { return d + "交警大队集中整治酒驾、超速等交通违法行为。"; },
     {0.13, 0.32, 0.62}},
    {"道路建设",
     [](const CityRoad& r, const std::string&) { return r.name + "改造完工恢复双向通行"; },
     [](const CityRoad& r, const std::string&) { return r.name + "改造工程提前完工，全线恢复双向通行。"; },
     {0.85, 0.48, 0.12}},
    {"出行提示",
     [](const CityRoad&, const std::string&) { return cityMap().cityName + "交警发布雨雪天气出行提示"; },
     [](const CityRoad& r, const std::string&) {
         return "雨雪天气路面湿滑，途经" + r.name + "等路段请减速慢行。";
     },
     {0.2, 0.55, 0.55}},
    {"科技设施",
     [](const CityRoad&, const std::string& d) { return d + "新增一批路口电子警察"; },
     [](const CityRoad& r, const std::string& d) {
         return d + "在" + r.name + "等路口新设电子警察，下周起启用。";
     },
     {0.35, 0.3, 0.6}},
    {"便民服务",
     [](const CityRoad&, const std::string&) { return std::string("交通违法网上处理服务全面开通"); },
     [](const CityRoad&, const std::string&) {
         return std::string("车主可在网上查询并处理本市的交通违法记录。");
     },
     {0.2, 0.5, 0.25}},
    {"公交优先",
     [](const CityRoad& r, const std::string&) { return r.name + "公交专用道下月启用"; },
     [](const CityRoad& r, const std::string&) {
         return r.name + "公交专用道工作日早晚高峰启用，请社会车辆勿占用。";
     },
     {0.7, 0.2, 0.25}},
};

// Must stay above kLongStory, or no story would become the feature report.
constexpr size_t kNewsCount = 26;
constexpr size_t kFeaturedCount = 4;  // the carousel's items, the newest with pictures
constexpr size_t kLongStory = 9;      // a feature report: many paragraphs, a photo after each
constexpr int kLongStoryScenes = 9;   // with the story's own picture, ten pictures

// The feature report's body after its lead: what was done on the road, told at length.
std::vector<std::string> longReport(const CityRoad& road, const std::string& district) {
    const std::string city = cityMap().cityName;
    const char* const measures[] = {"增设电子警察和测速设备", "调整信号灯配时",      "施划导向车道和停止线",
                                    "设置公交专用道",         "增派警力定岗疏导",    "开展夜间酒驾专项检查",
                                    "完善交通标志标线",       "加强学校周边交通管理"};
    std::vector<std::string> paragraphs;
    for (int index = 0; index < kLongStoryScenes; ++index) {
        // There are eight measures for nine paragraphs, so the index wraps and the ninth paragraph
        // names the first measure again.
        const std::string measure = measures[size_t(index) % std::size(measures)];
        paragraphs.push_back(
            "据" + district + "交警大队介绍，" + road.name + "沿线" + measure +
            "的工作已于近日完成。此前该路段早晚高峰车流量大，路口排队较长，群众反映较为集中。" + city +
            "公安局交通警察支队会同道路、规划等部门多次实地勘查，逐一梳理拥堵节点，制定了有针对性的改进方案。"
            "实施以来，高峰时段平均通行时间缩短约两成，路口秩序明显好转。交警部门提醒广大驾驶人按照标志标线"
            "通行，服从现场民警指挥，共同维护良好的道路交通秩序。");
    }
    return paragraphs;
}

std::vector<CityNews> makeNews() {
    // A fixed seed gives the same draws on each run. Each story takes a road and then a district,
    // so an extra draw, or a change in their order, would alter the stories that follow.
    SeededRandom random(kCitySeed ^ 0x6e657773ULL);
    std::vector<CityNews> news;
    for (size_t index = 0; index < kNewsCount; ++index) {
        // With six kinds, story 0 and story 6 are of the same kind, and the feature report at
        // index 9 is of the kind at index 3.
        const Story& story = kStories[index % std::size(kStories)];
        const CityRoad& road = random.pick(cityMap().roads);
        const std::string& district = random.pick(cityMap().districts);
        const std::string summary = story.summary(road, district);
        // Ids fall and ages grow with the index, so the list runs from newest to oldest: index 0
        // has id 3081 and an age argument of 30, index 1 has 3080 and 550, and index 25 has 3056
        // and 13030. The test on index % 7 leaves the stories at 5, 12 and 19 without a picture.
        CityNews item{
            std::to_string(3081 - index),
            story.section,
            story.title(road, district),
            summary,
            {summary, "记者从" + cityMap().cityName + "公安局交通警察支队获悉，相关工作已于近日全面展开。",
             "交警部门提醒广大驾驶人遵守交通法规，文明出行，安全出行。"},
            cityTimeBefore(int(index) * 520 + 30),
            index % 7 != 5,
            story.colour};
        if (index == kLongStory) {
            // Keeps only the lead and adds the nine paragraphs of the report. That makes ten, with
            // indexes 0 to 9, just enough for nine scenes.
            item.paragraphs.resize(1);
            std::ranges::move(longReport(road, district), std::back_inserter(item.paragraphs));
            item.scenes = kLongStoryScenes;
        }
        news.push_back(std::move(item));
    }
    return news;
}

const std::vector<CityNews>& cityNews() {
    // The handlers and drawing functions capture references to these elements, so the vector must
    // neither grow nor be replaced once it is built.
    static const std::vector<CityNews> news = makeNews();
    return news;
}

// Built from the id alone, so ids must be unique or two stories would claim the same path. The
// same holds for the banner, page and scene paths.
std::string picturePath(const CityNews& item) {
    return "/pictures/news-" + item.id + ".jpg";
}
std::string bannerPath(const CityNews& item) {
    return "/pictures/banner-" + item.id + ".jpg";
}
std::string pagePath(const CityNews& item) {
    return "/news/" + item.id + ".html";
}

// A story without a picture sends null, as the server's table holds it.
Json newsRow(const Request& request, const CityNews& item, const std::optional<std::string>& picture) {
    // The caller chooses the picture, because the list shows the thumbnail and the carousel the
    // banner of the same story.
    return Json::object({{"newsid", item.id},
                         {"newstitle", item.title},
                         {"newssimple", item.summary},
                         {"featureimage", picture ? Json(addressOn(request, *picture)) : Json::null()},
                         {"publishtime", item.time},
                         {"url", addressOn(request, pagePath(item))}});
}

// Scenes are numbered from 1, here as in the article and in the registration.
std::string scenePath(const CityNews& item, int scene) {
    return "/pictures/news-" + item.id + "-scene" + std::to_string(scene) + ".jpg";
}

std::string pictureParagraph(const Request& request, const std::string& path) {
    return "<p><img src=\"" + addressOn(request, path) + "\"/></p>";
}

// The story as the news system holds it and the article page shows it: the headline and the date, the
// lead, the feature picture, a heading over the details with a table of the measures and the scene's
// photos between the paragraphs.
std::string articleHtml(const Request& request, const CityNews& item) {
    // Serves both the JSON article and the web page, so it returns only the inside of a body.
    // Picture addresses are made for the request at hand, which is why the HTML is built anew each
    // time and not stored with the story.
    std::string html = "<h1>" + item.title + "</h1><p class=\"time\">" + item.time + "</p>";
    html += "<p>" + item.paragraphs.front() + "</p>";
    if (item.hasPicture) html += pictureParagraph(request, picturePath(item));
    // Paragraph 1 and its photo are written outside the loop because the table comes between them
    // and the rest. Each story must therefore have a second paragraph and at least one scene.
    html += "<h3>" + item.section + "详情</h3><p>" + item.paragraphs[1] + "</p>";
    html += pictureParagraph(request, scenePath(item, 1));
    html +=
        "<table border=\"1\"><tr><th>时段</th><th>措施</th></tr>"
        "<tr><td>早高峰 7:00-9:00</td><td>增派警力疏导</td></tr>"
        "<tr><td>晚高峰 17:00-19:00</td><td>重点路口定岗</td></tr>"
        "<tr><td>夜间 22:00-次日5:00</td><td>酒驾专项检查</td></tr></table>";
    // An ordinary story with two scenes passes here once, for paragraph 2; the feature report
    // passes eight times, for paragraphs 2 to 9.
    for (int scene = 2; scene <= item.scenes; ++scene) {
        html += "<p>" + item.paragraphs[size_t(scene)] + "</p>";
        html += pictureParagraph(request, scenePath(item, scene));
    }
    return html;
}

std::string webPage(const Request& request, const CityNews& item) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + item.title +
           "</title></head><body>" + articleHtml(request, item) + "</body></html>";
}

Answer newsPage(const Request& request, const std::string& page) {
    Json rows = Json::array();
    // Makes the rows of all the stories and leaves the cutting to pageAnswer.
    for (const CityNews& item : cityNews())
        rows.push(newsRow(request, item, item.hasPicture ? std::optional(picturePath(item)) : std::nullopt));
    return pageAnswer(rows, page, RemainAs::Text);
}

Answer carousel(const Request& request) {
    Json rows = Json::array();
    for (const CityNews& item : cityNews()) {
        // Stops at four rows, not at four stories, so one without a picture doesn't use up a
        // place. As the first such story is at index 5, the carousel holds the four newest.
        if (rows.size() == kFeaturedCount) break;
        if (item.hasPicture) rows.push(newsRow(request, item, bannerPath(item)));
    }
    return Answer::ok(std::move(rows));
}

// Returns null for an unknown id; otherwise the pointer goes into the kept list and needs no
// release.
const CityNews* newsWithID(const std::string& id) {
    const auto& news = cityNews();
    const auto found = std::ranges::find(news, id, &CityNews::id);
    return found == news.end() ? nullptr : &*found;
}

// The article is the one element of "data"; an unknown id finds none.
Answer article(const Request& request) {
    const auto id = request.field("newsid");
    // A missing or empty id is refused, whereas a well-formed request for an unknown id succeeds
    // with an empty array.
    if (!id || id->empty()) return Answer::refused("缺少新闻编号");
    const CityNews* item = newsWithID(*id);
    if (!item) return Answer::ok(Json::array());
    return Answer::ok(Json::array({Json::object({{"newsid", item->id},
                                                 {"newstitle", item->title},
                                                 {"publishtime", item->time},
                                                 {"newscontent", articleHtml(request, *item)}})}));
}

// The first story shows its picture as a wide banner, the others in a 4:3 slot; both fill by cropping,
// so the texts keep clear of the sides the slot cuts off.
platform::Bytes drawThumbnail(const CityNews& item) {
    // At 320 x 200, a 4:3 slot keeps about 267 pixels of the width and cuts nearly 27 from each
    // side, so texts starting at 36 stay visible.
    PictureCanvas canvas(320, 200, item.colour);
    // Darkens the bottom strip so that the white date stands out whatever the story's colour.
    canvas.fillRect(0, 140, 320, 60, {0, 0, 0, 0.35});
    canvas.text(36, 24, item.section, 40, {1, 1, 1}, true);
    // The first ten characters of the time are used, which leaves out the rest.
    canvas.text(36, 156, item.time.substr(0, 10), 20, {1, 1, 1});
    return canvas.jpeg(0.8);
}

// A photo from the scene: a road under the sky with a patrol car by the kerb and the story's section.
platform::Bytes drawScene(const CityNews& item, int scene) {
    PictureCanvas canvas(640, 400, {0.72, 0.82, 0.93});
    canvas.fillRect(0, 230, 640, 170, {0.34, 0.35, 0.37});
    for (double x = 20; x < 640; x += 90) canvas.line(x, 320, x + 50, 320, 5, {0.95, 0.95, 0.9});
    // Odd scenes put the car on the left and even ones on the right, so neighbouring photos of a
    // story differ in more than their number.
    const double car = scene % 2 ? 120 : 380;
    canvas.fillRect(car, 250, 150, 56, {0.96, 0.97, 0.99});
    canvas.fillRect(car, 268, 150, 12, item.colour);
    canvas.fillCircle(car + 32, 308, 14, {0.1, 0.1, 0.1});
    canvas.fillCircle(car + 118, 308, 14, {0.1, 0.1, 0.1});
    canvas.fillRect(20, 20, 200, 48, item.colour);
    canvas.text(32, 28, item.section, 28, {1, 1, 1}, true);
    canvas.text(20, 360, "现场图" + std::to_string(scene), 22, {1, 1, 1});
    return canvas.jpeg(0.8);
}

platform::Bytes drawBanner(const CityNews& item) {
    PictureCanvas canvas(640, 300, item.colour);
    // The circle reaches past the top and right edges on purpose of layout: its centre is at 560,
    // 60 and its radius is 110 on a canvas 640 wide.
    canvas.fillCircle(560, 60, 110, {1, 1, 1, 0.15});
    canvas.text(28, 40, item.section, 28, {1, 1, 1, 0.85});
    canvas.text(28, 110, item.title, 30, {1, 1, 1}, true);
    // Kept clear of the lower fifth, where the home page lays its title bar over the picture.
    canvas.text(28, 168, cityMap().cityName + "交警", 22, {1, 1, 1, 0.85});
    return canvas.jpeg(0.85);
}

void serveArticleFiles(SampleServer& server, const CityNews& item) {
    // Captures the story by reference, which holds because item is an element of the list kept by
    // cityNews().
    server.handle(pagePath(item), [&item](const Request& request) {
        return Answer::raw(200, "text/html; charset=utf-8", webPage(request, item));
    });
    // The scene number is captured by value, since the loop variable changes and is gone by the
    // time a later call could read it.
    for (int scene = 1; scene <= item.scenes; ++scene)
        serveDrawnPicture(server, scenePath(item, scene), [&item, scene] { return drawScene(item, scene); });
    // Comes after the page and the scenes, which each story has; only the thumbnail and the banner
    // depend on hasPicture.
    if (!item.hasPicture) return;
    serveDrawnPicture(server, picturePath(item), [&item] { return drawThumbnail(item); });
    serveDrawnPicture(server, bannerPath(item), [&item] { return drawBanner(item); });
}

}  // namespace

void registerNewsHandlers(SampleServer& server) {
    server.handle("message/fetchNews", [](const Request& request) {
        // One path serves two views: with a "page" field it answers that page of the full list,
        // without one the carousel.
        if (const auto page = request.field("page")) return newsPage(request, *page);
        return carousel(request);
    });
    server.handle("message/fetchNewsContentByID", article);
    // Generates the stories if nothing has asked for them yet, then registers the files of each,
    // so the links in the rows and articles lead to registered paths.
    for (const CityNews& item : cityNews()) serveArticleFiles(server, item);
}

}  // namespace sampleserver
