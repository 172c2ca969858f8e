#pragma once
#include "model/EtyNews.h"
#include "platform/services/web/WebViewDelegate.h"
#include "platform/ui/view/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class ActivityIndicatorView;
class TapGestureRecognizer;
class WebView;
}  // namespace platform
class PictureZoomLayer;
class ZelExpanderHelper;
class ZelTableView;

// The article page: the story's HTML in the web view; a tap on one of its pictures (found by the
// bundle's page script) enlarges it in the dark layer. The bar at the foot slides up the list of the
// stories the page came from, to switch to another one; a switch forgets the shown HTML at once, and an
// answer for a story no longer shown is dropped.
class TrafficNewsView : public platform::View, private platform::WebViewDelegate {
public:
    static constexpr const char* kClassName = "TrafficNewsView";
    static constexpr double kPictureZoom = 1.0;
    static constexpr double kListHeight = 240;

    static std::shared_ptr<TrafficNewsView> inits();
    ~TrafficNewsView() override;

    void setAttachNews(std::shared_ptr<EtyNews> news) { attachNews_ = std::move(news); }
    const std::shared_ptr<EtyNews>& attachNews() const { return attachNews_; }
    void confiAllEventList(EtyNewsList list);
    const EtyNewsList& attachAllList() const { return attachAllList_; }
    void getData();
    // The shown story's HTML; none until it arrives.
    const std::optional<std::string>& getHTMLContent() const { return attachHtml_; }
    void initWebView(const std::string& html);
    void showAllList();
    void switchToNews(const std::shared_ptr<EtyNews>& news);
    // A tap at the point of the web view (its own coordinates, not the page's).
    void openContextualMenuAt(platform::Point point);

    // Interface file.
    std::shared_ptr<platform::WebView> webView;
    std::shared_ptr<platform::ActivityIndicatorView> actV;
    std::shared_ptr<platform::View> moreInfoV;
    std::shared_ptr<platform::View> vTBContainer;
    std::shared_ptr<platform::View> showTBOverLayView;
    // Made in code.
    std::shared_ptr<PictureZoomLayer> overlayView;
    std::shared_ptr<ZelTableView> tbVAllList;
    std::unique_ptr<ZelExpanderHelper> tbExpander;

private:
    void buildList();
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const std::string& error) override;
    void articleArrived(const platform::Json& record);
    void articleFailed(const std::string& message);

    std::shared_ptr<EtyNews> attachNews_;
    std::optional<std::string> attachHtml_;
    EtyNewsList attachAllList_;
    std::shared_ptr<platform::TapGestureRecognizer> pictureTap_;
    std::uint64_t articleGeneration_ = 0;  // of the story asked for last
};
