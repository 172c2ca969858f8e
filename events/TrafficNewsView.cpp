/*
 * Shows a story's HTML in a web view, with a bar that slides up a list of other stories and a zoom
 * layer for tapped pictures. Choosing a story from the list clears the page, asks for the new
 * content and closes the list. The optional HTML text marks whether the current article has
 * arrived, and a generation counter keeps late answers for an earlier story off the page. A tap on
 * the article asks the page's scripts what lies under the finger before a picture is enlarged.
 */
#include "events/TrafficNewsView.h"

#include "api/GlobalDatas.h"
#include "events/EventRowParts.h"
#include "events/PictureZoomLayer.h"
#include "events/TrafficNewsViewSelectCell.h"
#include "events/WebPageFailure.h"
#include "model/GlobalFunction.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bytes.h"
#include "platform/core/Files.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/touch/TapGestureRecognizer.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/WebPageParts.h"
#include "ui/ZelExpanderHelper.h"
#include "ui/ZelHudView.h"
#include "ui/ZelTableView.h"

#include <cmath>

using namespace platform;

namespace {

constexpr double kBarHeight = 40;

// The flexible top margin keeps the bar at the bottom edge when the page is resized.
std::shared_ptr<View> makeMoreBar(const Rect& page) {
    auto bar = std::make_shared<View>(Rect::make(0, page.height() - kBarHeight, page.width(), kBarHeight));
    bar->setBackgroundColor(Palette::formGround());
    bar->setAutoresizingMask(AutoresizingFlexibleTopMargin | AutoresizingFlexibleWidth);
    auto line = std::make_shared<View>(Rect::make(0, 0, page.width(), 1));
    line->setBackgroundColor(Color{0.82, 0.84, 0.87, 1});
    line->setAutoresizingMask(AutoresizingFlexibleWidth);
    bar->addSubview(line);
    auto title = EventRowParts::label(bar->bounds(), Font::systemFont(15), EventRowParts::kAccent);
    title->setText("更多新闻 ︿");
    title->setTextAlignment(TextAlignment::Center);
    title->setAutoresizingMask(AutoresizingFlexibleWidth);
    bar->addSubview(title);
    return bar;
}

void buildTrafficNewsView(NibObjects& objects) {
    auto page = std::make_shared<TrafficNewsView>();
    page->setFrame(Rect::make(0, 0, 320, 504));
    WebPageParts parts = addWebPageParts(*page);
    page->webView = std::move(parts.webV);
    page->actV = std::move(parts.actV);
    // The web view gives up the strip the bar takes: on the 504-point page it is 464 high and the
    // bar starts at y = 464.
    setHeight(*page->webView, float(page->bounds().height() - kBarHeight));
    page->moreInfoV = makeMoreBar(page->bounds());
    page->addSubview(page->moreInfoV);
    // The list container and the backdrop are made here but not added to the page; the expander's
    // steps add and remove them.
    page->vTBContainer = std::make_shared<View>(Rect::make(0, 0, 320, TrafficNewsView::kListHeight));
    page->vTBContainer->setBackgroundColor(Color{1, 1, 1, 1});
    page->vTBContainer->setAutoresizingMask(AutoresizingFlexibleWidth);
    page->showTBOverLayView = std::make_shared<View>(page->bounds());
    page->showTBOverLayView->setBackgroundColor(Color{0, 0, 0, 1});
    page->showTBOverLayView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    objects.addTopLevelObject(page);
}

const NibRegistration kTrafficNewsViewLayout{TrafficNewsView::kClassName, buildTrafficNewsView};

// A script file that cannot be read, or is over the length limit, gives an empty script.
std::string pageScript() {
    const auto bytes = readFileOfAtMost(AppHome::resources() / "JSTools.js", AppHome::kMaxResourceLength);
    return bytes ? textOf(*bytes) : std::string();
}

}  // namespace

std::shared_ptr<TrafficNewsView> TrafficNewsView::inits() {
    // The leading :: picks the global template; without it the name would find this class's own
    // inits.
    auto page = ::inits<TrafficNewsView>();
    if (!page) return nullptr;
    // The delegate is a plain pointer to this view, which is why the destructor clears it.
    page->webView->setDelegate(page.get());
    page->overlayView = PictureZoomLayer::addTo(*page);
    page->pictureTap_ =
        std::make_shared<TapGestureRecognizer>([weak = weakOf(*page)](GestureRecognizer& tap) {
            auto self = weak.lock();
            if (self && tap.state() == GestureState::Ended)
                self->openContextualMenuAt(tap.locationInView(self.get()));
        });
    // Lets the tap be recognised alongside other gestures instead of competing with them.
    page->pictureTap_->setShouldRecognizeSimultaneously(
        [](const GestureRecognizer&, const GestureRecognizer&) { return true; });
    page->webView->addGestureRecognizer(page->pictureTap_);
    // Needs the container from the layout, and creates the expander that the two tap actions below
    // use.
    page->buildList();
    setTapActionDirect(*page->moreInfoV, [weak = weakOf(*page)] {
        if (auto self = weak.lock()) self->showAllList();
    });
    setBackdropTapAction(*page->showTBOverLayView, [weak = weakOf(*page)] {
        if (auto self = weak.lock()) self->tbExpander->unexpand();
    });
    return page;
}

TrafficNewsView::~TrafficNewsView() {
    if (webView) webView->setDelegate(nullptr);
}

// Wires the story list and its sliding. The blocks capture a plain this, so neither the table nor
// the expander may call them once this view is gone.
void TrafficNewsView::buildList() {
    tbExpander = std::make_unique<ZelExpanderHelper>();
    tbVAllList = std::make_shared<ZelTableView>(vTBContainer->bounds());
    setFullAdjust(*tbVAllList);
    vTBContainer->addSubview(tbVAllList);
    // The list is read again whenever the table asks, so after a change to attachAllList_ a
    // reloadData is enough.
    tbVAllList->sectionArrays = [this](int) { return makeSectionArray(attachAllList_); };
    tbVAllList->proccessCellBlock = [this](const ZelRowObject& row) -> std::shared_ptr<TableViewCell> {
        const auto news = row.as<EtyNews>();
        auto cell = TrafficNewsViewSelectCell::initWithEty(news);
        // Compares pointers, not contents: the current story is marked only if the list holds the
        // same object, not an equal copy.
        if (cell && news == attachNews_) cell->confiSelect();
        return cell;
    };
    tbVAllList->proccessCellHeightBlock = [](const ZelRowObject&) {
        return TrafficNewsViewSelectCell::kHeight;
    };
    tbVAllList->proccessClickBlock = [this](const ZelRowObject& row) {
        if (auto news = row.as<EtyNews>()) switchToNews(news);
    };
    tbVAllList->showShape();

    // Sets the starting point of the slide: a clear backdrop over the page and the list just below
    // the bottom edge. The list is added after the backdrop so that it lies on top.
    tbExpander->expandInitAction = [this] {
        showTBOverLayView->setAlpha(0);
        showTBOverLayView->setFrame(bounds());
        addSubview(showTBOverLayView);
        setTop(*vTBContainer, float(bounds().height()));
        addSubview(vTBContainer);
    };
    tbExpander->expandAction = [this] {
        showTBOverLayView->setAlpha(0.5);
        // The list ends flush with the bottom: in a 504-point page a 300-point list would have its
        // top at 204.
        setTop(*vTBContainer, float(bounds().height() - vTBContainer->frame().height()));
    };
    tbExpander->unexpandAction = [this] {
        setTop(*vTBContainer, float(bounds().height()));
        showTBOverLayView->setAlpha(0);
    };
    // Removal waits for the end of the slide; done earlier, the list would vanish at once.
    tbExpander->unexpandCompletedAction = [this] {
        showTBOverLayView->removeFromSuperview();
        vTBContainer->removeFromSuperview();
    };
}

void TrafficNewsView::confiAllEventList(EtyNewsList list) {
    attachAllList_ = std::move(list);
    tbVAllList->reloadData();
}

void TrafficNewsView::showAllList() {
    tbExpander->expand();
}

// The old HTML is dropped before the blank page loads, because webViewDidFinishLoad stops the
// spinner whenever HTML is held. The new story is set before getData and reloadData, which both
// read it.
void TrafficNewsView::switchToNews(const std::shared_ptr<EtyNews>& news) {
    attachHtml_.reset();
    attachNews_ = news;
    webView->loadHTMLString("");
    getData();
    tbVAllList->reloadData();
    tbExpander->unexpand();
}

void TrafficNewsView::getData() {
    actV->startAnimating();
    // Each request takes the next number. If story A asks as 1 and the reader switches to B, which
    // asks as 2, A's late answer finds 2 and is dropped, whether it brings content or a failure.
    const std::uint64_t generation = ++articleGeneration_;
    // The view while it still shows the story this answer is for.
    const auto current = [weak = weakOf(*this), generation]() -> std::shared_ptr<TrafficNewsView> {
        auto self = weak.lock();
        return self && self->articleGeneration_ == generation ? self : nullptr;
    };
    GlobalDatas::getNewsContentByNews(attachNews_, {
                                                       .completed =
                                                           [current](Json record) {
                                                               if (auto self = current())
                                                                   self->articleArrived(record);
                                                           },
                                                       .failure =
                                                           [current](Json) {
                                                               if (auto self = current())
                                                                   self->articleFailed("获取失败");
                                                           },
                                                       .offline =
                                                           [current] {
                                                               if (auto self = current())
                                                                   self->articleFailed("网络连接失败");
                                                           },
                                                   });
}

void TrafficNewsView::articleArrived(const Json& record) {
    const Json& html = record["newscontent"];
    if (!html.isString()) {
        actV->stopAnimating();  // an empty answer leaves the page blank
        return;
    }
    // Stored before the load begins, so that the finish of this load, unlike that of the blank
    // page, stops the spinner. An empty string also counts as an article.
    attachHtml_ = *html.asString();
    initWebView(*attachHtml_);
}

void TrafficNewsView::articleFailed(const std::string& message) {
    actV->stopAnimating();
    ZelHudView::showWithStatus(message);
}

void TrafficNewsView::initWebView(const std::string& html) {
    webView->loadHTMLString(html);
}

// The blank page loaded by switchToNews finishes here too, while the new article is still on its
// way; the spinner must keep turning then.
void TrafficNewsView::webViewDidFinishLoad(WebView&) {
    if (attachHtml_) actV->stopAnimating();
}

void TrafficNewsView::webViewDidFailLoadWithError(WebView&, const std::string& error) {
    reportWebPageFailure(*actV, error);
}

// Finds the picture under a tap by asking the page itself. The tools are sent on every tap, since
// a newly loaded page starts without them.
void TrafficNewsView::openContextualMenuAt(Point point) {
    const Point inView = convertPointToView(point, webView.get());
    // Taking off the scroll offset gives the place within the visible part: y = 700.6 with an
    // offset of 500 becomes 200 after the fraction is cut.
    const int x = int(inView.x - webView->contentOffset().x);
    const int y = int(inView.y - webView->contentOffset().y);
    const std::string at = "(" + std::to_string(x) + "," + std::to_string(y) + ");";
    // The page answers each script on a later turn, in order: the tools first, then the two questions.
    webView->evaluateJavaScript(pageScript(), [](const std::string&) {});
    // Shared by the two answers below, which come after this method has returned: the first fills
    // it, the second reads it.
    auto tags = std::make_shared<std::string>();
    webView->evaluateJavaScript("MyAppGetHTMLElementsAtPoint" + at,
                                [tags](const std::string& found) { *tags = found; });
    webView->evaluateJavaScript(
        "MyAppGetLinkSRCAtPoint" + at, [weak = weakOf(*this), tags](const std::string& source) {
            // The commas around IMG make it match as a whole entry in the tag list, not as part of
            // a longer name.
            const auto self = weak.lock();
            if (!self || tags->find(",IMG,") == std::string::npos) return;
            // Only the picture goes from the page: the article shows dimmed around the enlarged one.
            self->overlayView->openURL(source, kPictureZoom,
                                       [weak = std::weak_ptr(self->webView), source](bool shown) {
                                           // The flag speaks of the picture in the page: false
                                           // hides it there, true brings it back.
                                           if (const auto page = weak.lock())
                                               page->setImageHidden(source, !shown);
                                       });
        });
}
