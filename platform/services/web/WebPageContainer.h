#pragma once
// For the web page's own .cpp files only: it pulls in litehtml.
#include "platform/services/web/GlyphBatch.h"
#include "platform/ui/view/Geometry.h"

#include <litehtml/litehtml.h>
#include <litehtml/url.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

typedef struct _cairo cairo_t;

namespace platform {

class Image;

// What litehtml asks of the outside while it lays out and draws a page: fonts and text measured and set
// with pango in the app's one face, pictures from our image loader, boxes and borders drawn with cairo.
// Pictures are fetched through `fetchImage` the first time the page names them; their sizes count once
// they arrive.
class WebPageContainer : public litehtml::document_container {
public:
    using ImageFetch = std::function<void(const std::string& url)>;

    WebPageContainer(std::string baseUrl, ImageFetch fetchImage);
    ~WebPageContainer();

    const std::string& baseUrl() const { return baseUrl_; }
    std::string resolve(const char* src, const char* baseurl = nullptr) const;
    const std::string& caption() const { return caption_; }
    void setViewport(Size size) { viewport_ = size; }
    // An arrived picture (or null when it could not be had); true when it changes the layout: the page
    // asked for it and it has a size.
    bool setImage(const std::string& url, std::shared_ptr<Image> image);
    int pendingImages() const;
    // A hidden picture keeps its room on the page, as with CSS visibility: hidden; it is only not drawn.
    void setImageHidden(const std::string& url, bool hidden);
    // The context that set_clip and del_clip work on while the page draws; null once it is drawn, which
    // shows the words still waiting in the glyph batch.
    void setDrawingContext(cairo_t* context);

    litehtml::uint_ptr create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const char* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const char* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const char* src, const char* baseurl, bool redraw_on_ready) override;
    void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const char* caption) override;
    void set_base_url(const char* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const char* url, const litehtml::element::ptr& el) override;
    void set_cursor(const char* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(
        const char* tag_name, const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    void split_text(const char* text, const std::function<void(const char*)>& on_word,
                    const std::function<void(const char*)>& on_space) override;

private:
    struct PageFont;
    struct PageImage {
        std::shared_ptr<Image> image;
        bool arrived = false;
    };
    const PageImage* imageAt(const char* src, const char* baseurl) const;
    // A picture's resolved address. litehtml names each picture at every layout and every draw, and
    // parsing its address each time cost more than all else the container does.
    const std::string& imageAddress(const char* src, const char* baseurl) const;

    std::string baseUrl_;
    ImageFetch fetchImage_;
    std::string caption_;
    Size viewport_{320, 480};
    std::map<std::string, PageImage> images_;
    std::set<std::string> hiddenImages_;
    mutable std::map<std::string, std::string, std::less<>> addresses_;  // by the name the page gives
    mutable std::string otherAddress_;  // one resolved against another base, kept until the next

    // Shows the batched words before anything else is drawn or clipped, so the page paints in its order.
    void showBatchedWords();

    bool havePictures_ = false;  // one of images_ has arrived with a picture
    cairo_t* context_ = nullptr;
    GlyphBatch words_;  // words drawn since the page last drew anything else
};

}  // namespace platform
