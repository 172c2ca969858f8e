#include "platform/services/web/WebPage.h"

#include "platform/services/web/PageCost.h"
#include "platform/ui/draw/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace platform;

namespace {

// How far across the page the picture reaches on the row through its middle.
double pictureRight(const WebPage& page, double middle) {
    double right = 0;
    for (double x = 0; x < page.size().width; x += 1) {
        for (const WebElement& element : page.elementsAt({x, middle}))
            if (element.tagName == "IMG") right = x + 1;
    }
    return right;
}

// The lowest row of the page the picture covers.
double pictureBottom(const WebPage& page) {
    double bottom = 0;
    for (double y = 0; y < page.size().height; y += 1) {
        for (const WebElement& element : page.elementsAt({20, y}))
            if (element.tagName == "IMG") bottom = y + 1;
    }
    return bottom;
}

// How wide the link on the page's first line is: where the last point over it lies.
double linkWidth(const std::string& html) {
    WebPage page("<html><body style=\"margin:0\">" + html + "</body></html>", "", {});
    page.layOut({320, 568});
    double right = 0;
    for (double x = 0; x < 320; x += 1)
        if (page.linkAt({x, 8})) right = x + 1;
    return right;
}

// Words are shaped once for every page: a word must still measure in its own size whichever page shaped
// it first, also after so many other words have been shaped that the shared ones start over.
TEST(WebPageLayoutTest, WordsMeasureInTheirOwnSizeOnEveryPage) {
    const auto link = [](int size) {
        return "<a href=\"x\" style=\"font-size:" + std::to_string(size) + "px\">Traffic news</a>";
    };
    const double small = linkWidth(link(12)), plain = linkWidth(link(16)), large = linkWidth(link(24));
    EXPECT_GT(small, 40);
    EXPECT_GT(plain, small);
    EXPECT_GT(large, plain);
    std::string many;
    for (int index = 0; index < 3000; ++index) many += "w" + std::to_string(index) + " ";
    linkWidth("<p>" + many + "</p>");
    EXPECT_EQ(linkWidth(link(24)), large);
    EXPECT_EQ(linkWidth(link(12)), small);
}

// A word too long to keep among the shared ones is shaped whole each time it is measured.
TEST(WebPageLayoutTest, AVeryLongWordMeasuresWhole) {
    const auto word = [](size_t letters) {
        return linkWidth("<a href=\"x\">" + std::string(letters, 'i') + "</a>");
    };
    const double kept = word(20), shapedEachTime = word(60);
    EXPECT_GT(kept, 20);
    EXPECT_NEAR(shapedEachTime, 3 * kept, 3);
    EXPECT_EQ(word(60), shapedEachTime);
}

// A picture wider than the page shrinks to the width the page gives it, keeping its shape; a narrow
// one keeps its own size. The body's 8-point margins leave 304 points of a 320-point viewport.
TEST(WebPageLayoutTest, PicturesWiderThanThePageAreScaledToItsWidth) {
    const struct {
        const char* tag;
        int width, height;
        double shownWidth, shownHeight;
    } cases[] = {
        {"<img src=\"p.png\">", 640, 200, 304, 95},
        {"<img src=\"p.png\">", 100, 50, 100, 50},
        {"<table><tr><td><img src=\"p.png\"></td></tr></table>", 1000, 100, 300, 30},
    };
    for (const auto& each : cases) {
        WebPage page(std::string("<html><body style=\"margin:8px\">") + each.tag + "</body></html>", "",
                     [](const std::string&) {});
        ASSERT_TRUE(page.setImage("p.png", Image::blank(each.width, each.height))) << each.tag;
        page.layOut({320, 568});
        EXPECT_EQ(page.size().width, 320) << each.tag;
        const double top = 8;
        EXPECT_NEAR(pictureRight(page, top + each.shownHeight / 2), 8 + each.shownWidth, 6) << each.tag;
        EXPECT_NEAR(pictureBottom(page) - top, each.shownHeight, 6) << each.tag;
    }
}

// A picture asked larger than int holds is shown at a picture's largest size, 16384 points a side, and the
// pictures below it keep their places; one asked a size within it keeps that size, whether its own picture
// has come or not.
TEST(WebPageLayoutTest, PicturesAskedPastIntsEndsStayInThePage) {
    const struct {
        const char* picture;
        double shownHeight;
    } cases[] = {
        {"<img src=\"a.png\" width=\"2147483647\" height=\"2147483647\">", 16384},
        {"<img src=\"a.png\" height=\"2147483647\">", 16384},
        {"<img src=\"a.png\" style=\"width:10px;height:2147483647px;max-height:2147483647px\">", 16384},
        {"<img src=\"a.png\" width=\"10\" height=\"5000\">", 5000},
    };
    constexpr int kPictures = 300;
    for (const auto& each : cases) {
        std::string body;
        for (int index = 0; index < kPictures; ++index)
            body += std::string("<div>") + each.picture + "</div>";
        WebPage page("<html><body style=\"margin:0\">" + body + "</body></html>", "",
                     [](const std::string&) {});
        page.layOut({320, 568});
        EXPECT_NEAR(page.size().height / kPictures, each.shownHeight, 8) << each.picture;
        page.setImage("a.png", Image::blank(48, 32));
        page.layOut({320, 568});
        EXPECT_NEAR(page.size().height / kPictures, each.shownHeight, 8) << each.picture << " arrived";
    }
}

// A page names each picture once, by its address resolved against the page's base (or the base the page
// sets itself), however often litehtml asks; the picture handed back under that address sizes the page.
TEST(WebPageLayoutTest, PicturesAreNamedOnceByTheirResolvedAddress) {
    const struct {
        const char* html;
        const char* address;
    } cases[] = {
        {"<img src=\"a.png\"><img src=\"a.png\">", "http://127.0.0.1/pages/a.png"},
        {"<img src=\"../p/a.png\"><img src=\"/pages/../p/a.png\">", "http://127.0.0.1/p/a.png"},
        {"<div style=\"background-image:url(a.png)\"><img src=\"a.png\"></div>",
         "http://127.0.0.1/pages/a.png"},
        {"<base href=\"http://127.0.0.2/x/\"><img src=\"a.png\">", "http://127.0.0.2/x/a.png"},
    };
    for (const auto& each : cases) {
        std::vector<std::string> named;
        WebPage page(std::string("<html><body style=\"margin:0\">") + each.html + "</body></html>",
                     "http://127.0.0.1/pages/", [&](const std::string& url) { named.push_back(url); });
        page.layOut({320, 568});
        page.layOut({320, 480});
        EXPECT_EQ(named, std::vector<std::string>{each.address}) << each.html;
        ASSERT_TRUE(page.setImage(each.address, Image::blank(100, 50))) << each.html;
        page.layOut({320, 568});
        EXPECT_NEAR(pictureBottom(page), 50, 6) << each.html;
    }
}

// How many columns a table lays out in: with no padding nor content, each column takes no width and the
// table is one point of spacing wider than it has columns.
int columnsOf(const std::string& cellAttribute) {
    WebPage page(
        "<html><body style=\"margin:0\"><table style=\"border-spacing:1px 0\"><tr><td style=\"padding:0\" " +
            cellAttribute + "></td></tr></table></body></html>",
        "", {});
    page.layOut({1, 568});
    return int(page.size().width) - 1;
}

// A page asks a cell to span as many columns as it likes; it spans as many as a browser gives it, at most
// a thousand, whichever way the page writes the number.
TEST(WebPageLayoutTest, ACellSpansAtMostAThousandColumns) {
    const struct {
        const char* attribute;
        int columns;
    } cases[] = {
        {"colspan=\"3\"", 3},         {"colspan=\"5000\"", 1000}, {"COLSPAN='&#53;000'", 1000},
        {"colspan=4294967297", 1000}, {"colspan=\"0\"", 1},       {"colspan", 1},
    };
    for (const auto& each : cases) EXPECT_EQ(columnsOf(each.attribute), each.columns) << each.attribute;
}

// The first point of the page, row by row, over the element with the id.
std::optional<Point> pointOf(const WebPage& page, const std::string& id) {
    for (double y = 0; y < page.size().height; y += 4) {
        for (double x = 0; x < page.size().width; x += 4) {
            for (const WebElement& element : page.elementsAt({x, y}))
                if (element.attributes.contains("id") && element.attributes.at("id") == id)
                    return Point{x, y};
        }
    }
    return std::nullopt;
}

// A cell spanning two rows pushes the next row's cell into the second column. A row span of 0 reaches the
// last row, and one past what a browser takes is the most it takes; one not readable spans its own row.
// Any element laid out as a cell spans so, not only a table's own.
TEST(WebPageLayoutTest, ARowSpanOfNoneOrTooManyRowsReachesTheLastRow) {
    const struct {
        const char* rowspan;
        bool spans;
    } cases[] = {{"2", true}, {"0", true}, {"4294967297", true}, {"-1", false}, {"x", false}};
    const char* const tables[] = {
        "<table><tr><td rowspan=\"%\">左</td><td id=\"b\">右</td></tr><tr><td id=\"c\">下</td></tr></table>",
        "<div style=\"display:table\"><p style=\"display:table-row\"><b style=\"display:table-cell\" "
        "rowspan=\"%\">"
        "左</b><b id=\"b\" style=\"display:table-cell\">右</b></p><p style=\"display:table-row\"><b id=\"c\" "
        "style=\"display:table-cell\">下</b></p></div>",
    };
    for (const std::string table : tables) {
        for (const auto& each : cases) {
            std::string html = table;
            html.replace(html.find('%'), 1, each.rowspan);
            WebPage page("<html><body style=\"margin:0\">" + html + "</body></html>", "", {});
            page.layOut({320, 568});
            const std::optional<Point> right = pointOf(page, "b"), below = pointOf(page, "c");
            ASSERT_TRUE(right && below) << html;
            EXPECT_EQ(below->x == right->x, each.spans) << html;
        }
    }
}

std::string repeated(std::string_view piece, long long times) {
    std::string all;
    all.reserve(piece.size() * size_t(times));
    for (long long index = 0; index < times; ++index) all += piece;
    return all;
}

bool isShown(const std::string& html) {
    return !WebPage(html, "", {}).isRefused();
}

// litehtml pads every row of a table to its widest row, so a page is refused when its tables' rows times
// their widest rows' columns (spans included, also those reaching down from rows above) come to more cells
// than the limit, and shown at the limit, whether the tables are <table>s or made by the page's style.
// Refused pages are not laid out, and those shown are only parsed here: laying out their hundred thousand
// cells is what the limit keeps short.
TEST(WebPageLayoutTest, APageWhoseTablesWouldTakeTooManyCellsIsRefused) {
    const struct {
        const char* table;
        const char* cell;  // the first row's, `cells` times
        int cells;
        const char* laterRow;  // each row after the first
        int rowsPerTable, tables;
        const char* end;
    } atLimit[] = {
        {"<table><tr>", "<td>", 1000, "<tr>", 100, 1, "</table>"},
        {"<table><tr>", "<td colspan=\"1000\">", 1, "<tr>", 100, 1, "</table>"},
        {"<table><tr>", "<th colspan=500 rowspan=0>", 1, "<tr><td colspan=500>", 100, 1, "</table>"},
        {"<table><tr>", "<td>", 1000, "<tr>", 50, 2, "</table>"},
        {"<style>ul{display:table}li{display:table-row}p{display:table-cell}</style><ul><li>", "<p>", 1000,
         "<li>", 100, 1, "</ul>"},
        {"<style>.t{display:table}.r{display:table-row}.c{display:table-cell}</style><div class=t><div "
         "class=r>",
         "<div class=c colspan=1000></div>", 1, "</div><div class=r>", 100, 1, "</div></div>"},
        {"<div style=\"display:table\"><p style=\"display:table-row\">",
         "<span style=\"display:table-cell\"></span>", 1000, "<p style=\"display:table-row\">", 100, 1,
         "</div>"},
    };
    const int extraRows[] = {0, 1};
    for (const auto& each : atLimit) {
        for (const int extra : extraRows) {
            const std::string table = each.table + repeated(each.cell, each.cells) +
                                      repeated(each.laterRow, each.rowsPerTable + extra - 1) + each.end;
            const std::string html = "<html><body>" + repeated(table, each.tables) + "</body></html>";
            EXPECT_EQ(!isShown(html), extra > 0) << each.table << each.cell << " +" << extra;
        }
    }
}

// A page is read once before litehtml sees it and refused when laying it out would cost too much: nested
// too deep as the parser builds it, too many elements, words or bytes, too many rows in a table, style
// rules nested too deep or selectors too costly to match, or more than the parser reads in its budget.
// A page just inside each limit is shown.
TEST(WebPageLayoutTest, APageThatWouldCostTooMuchToLayOutIsRefused) {
    const int deep = PageCost::kMaxNesting - 2;  // inside <html> and <body>
    const auto elements = [](double count) { return "<p>" + repeated("<i></i>", (long long)count) + "</p>"; };
    const auto words = [](double count) { return "<p>" + repeated("a ", (long long)count / 2) + "</p>"; };
    const auto distinctBolds = [](int count) {
        std::string bolds;
        for (int index = 0; index < count; ++index) bolds += "<b id=" + std::to_string(index) + ">";
        return bolds;
    };
    const auto media = [](int depth) {
        return "<style>" + repeated("@media screen{", depth) + "p{color:red}" + repeated("}", depth) +
               "</style>";
    };
    const struct {
        const char* what;
        std::string html;
        bool shown;
    } cases[] = {
        {"stray end tags", repeated("<div></span>", deep) + "深", true},
        {"stray end tags", repeated("<div></span>", deep + 1) + "深", false},
        {"self-closed divs", repeated("<div/>", deep) + "深", true},
        {"self-closed divs", repeated("<div/>", deep + 1) + "深", false},
        {"list items", repeated("<ul><li>", deep / 2) + "深", true},
        {"list items", repeated("<ul><li>", deep / 2 + 1) + "深", false},
        {"a megabyte of <div/>", repeated("<div/>", 170'000), false},
        {"formatting made again in every paragraph",
         "<div>" + distinctBolds(300) + "</div>" + repeated("<p>x", 1000), false},
        {"style tables",
         "<style>.t{display:table}.t div{display:table-row}.t div div{display:table-cell}</style>"
         "<div class=t><div>" +
             repeated("<div></div>", 20) + "</div>" + repeated("<div><div></div></div>", 20) + "</div>",
         true},
        {"style tables",
         "<style>.t{display:table}.t div{display:table-row}.t div div{display:table-cell}</style>"
         "<div class=t><div>" +
             repeated("<div></div>", 400) + "</div>" + repeated("<div><div></div></div>", 300) + "</div>",
         false},
        {"one-cell rows", "<table>" + repeated("<tr><td>x", PageCost::kMaxTableRows) + "</table>", true},
        {"one-cell rows", "<table>" + repeated("<tr><td>x", PageCost::kMaxTableRows + 1) + "</table>", false},
        {"elements", elements(PageCost::kMaxElements / 2), true},
        {"elements", elements(PageCost::kMaxElements + 1), false},
        {"words", words(PageCost::kMaxWords / 2), true},
        {"words", words(PageCost::kMaxWords + 2), false},
        {"bytes", "<!--" + std::string(PageCost::kMaxBytes, 'x') + "-->", false},
        {"@media rules", media(PageCost::kMaxStyleNesting), true},
        {"@media rules", media(PageCost::kMaxStyleNesting + 1), false},
        {"selectors",
         "<style>span " + repeated("div ", 10) + "p{color:red}</style>" + repeated("<div>", 20) + "<p>x",
         false},
        {"a long selector", "<style>" + repeated("b ", 100) + "p{color:red}</style><p>x", true},
        {"a long selector", "<style>" + repeated("b ", 300) + "p{color:red}</style><p>x", false},
        {"nested :not",
         "<style>" + repeated("p:not(", 80) + "p" + repeated(")", 80) + "{color:red}</style><p>x", false},
        {"text made by style",
         "<style>p:before{content:\"" + repeated("路 ", 100) + "\"}</style>" + repeated("<p>x</p>", 100),
         true},
        {"text made by style",
         "<style>p:before{content:\"" + repeated("路 ", 1000) + "\"}</style>" + repeated("<p>x</p>", 100),
         false},
        {"text copied by style",
         "<style>p:after{content:attr(title)}</style>" +
             repeated("<p title=\"" + repeated("a ", 1000) + "\">x</p>", 50),
         false},
        {"floats", "<style>i{float:left;width:2px;height:3px}</style>" + repeated("<i></i>", 150), true},
        {"floats", "<style>i{float:left;width:2px;height:3px}</style>" + repeated("<i></i>", 201), false},
        {"floats", repeated("<i style=\"float:right\"></i>", 201), false},
        {"stacked boxes", "<style>b{position:relative;z-index:2}</style>" + repeated("<b>x</b>", 500), true},
        {"stacked boxes", "<style>b{position:relative;z-index:2}</style>" + repeated("<b>x</b>", 1001),
         false},
        {"words deep in spans", repeated("<span>", 90) + repeated("a ", 10'000), true},
        {"words deep in spans", repeated("<span>", 96) + repeated("a ", 15'000) + repeated("b ", 15'000),
         false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(isShown(each.html), each.shown) << each.what << " " << each.html.size();
}

// litehtml erases a sheet's comments one after another out of the whole sheet, and never finished with
// one left open at the sheet's second character; the rules around comments still apply.
TEST(WebPageLayoutTest, StyleSheetsAreReadWhateverTheirComments) {
    const char* const pages[] = {
        "<style>a/*</style><p id=\"m\" style=\"margin-top:300px\">字</p>",
        "<style>/*a*/p{margin-top:300px}/*b*/b{color:red}/*open</style><p id=\"m\">字</p>",
    };
    for (const char* html : pages) {
        WebPage page(std::string("<html><body style=\"margin:0\">") + html + "</body></html>", "", {});
        ASSERT_FALSE(page.isRefused()) << html;
        page.layOut({320, 568});
        const std::optional<Point> placed = pointOf(page, "m");
        ASSERT_TRUE(placed) << html;
        EXPECT_GE(placed->y, 290) << html;
    }
}

// A paragraph placed by its own offsets lands there, also as the only child of a block and beside words.
TEST(WebPageLayoutTest, PositionedParagraphsTakeTheirPlace) {
    const char* const pages[] = {
        "<div style=\"position:relative\"><p id=\"moved\" style=\"position:absolute;top:300px;margin:0\">"
        "前方施工</p></div>",
        "<p style=\"position:relative;margin:0\">路面湿滑<span id=\"moved\" style=\"position:absolute;"
        "top:300px;left:0\">前方施工</span></p>",
    };
    for (const char* body : pages) {
        WebPage page(std::string("<html><body style=\"margin:0\">") + body + "</body></html>", "", {});
        page.layOut({320, 568});
        const auto isMoved = [](const WebElement& element) {
            return element.attributes.contains("id") && element.attributes.at("id") == "moved";
        };
        EXPECT_TRUE(std::ranges::any_of(page.elementsAt({12, 310}), isMoved)) << body;
        EXPECT_FALSE(std::ranges::any_of(page.elementsAt({12, 8}), isMoved)) << body;
    }
}

}  // namespace
