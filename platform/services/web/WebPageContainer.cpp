/*
 * Answers what litehtml asks while it lays out and draws a page: text is measured and drawn
 * through pango, boxes through cairo, and picture names become resolved addresses that are fetched
 * once. In layout, create_font hands out handles that text_width and draw_text take back, and
 * load_image records an address whose size get_image_size can give after setImage. In drawing,
 * words gather in a batch tied to the context from setDrawingContext, and whatever else draws or
 * clips shows that batch first. Clipping and batching work only while that context is set.
 */
#include "platform/services/web/WebPageContainer.h"

#include "platform/services/web/PageLengths.h"
#include "platform/services/web/PagePicture.h"
#include "platform/services/web/ShapedWords.h"
#include "platform/services/web/StyleElement.h"
#include "platform/services/web/WordBlock.h"

#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageDrawing.h"
#include "platform/ui/text/FontBackend.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>
#include <vector>

namespace platform {

namespace {

constexpr int kDefaultFontSize = 16;  // CSS pixels, which are the phone's points
// CSS calls 600 semi-bold and 700 bold; the app's face has one bold cut, so both ask for it.
constexpr int kBoldWeight = 600;
// A page's text is drawn no larger than this: every glyph drawn is kept rasterised by the font backend,
// and a few thousand characters of half a metre each took gigabytes. A headline is some 30 points.
constexpr int kLargestFontSize = 96;

Color colourOf(const litehtml::web_color& color) {
    return Color::fromRGBA255(color.red, color.green, color.blue, color.alpha);
}

void setSource(cairo_t* context, const litehtml::web_color& color) {
    const Color colour = colourOf(color);
    cairo_set_source_rgba(context, colour.red, colour.green, colour.blue, colour.alpha);
}

// Adds the part of the box the context's clip lets through to its path. A page's box may reach millions of
// points away, where cairo's fixed-point numbers wrap, while what the clip lets through is on the surface.
void addVisiblePart(cairo_t* context, const litehtml::position& box) {
    // The sums are made in double, since x plus width of a huge box could overflow an int. With a
    // clip from 0 to 320, a box at -1000000 that is 2000000 wide becomes a rectangle from 0 to
    // 320. A box wholly outside gets a width or height of 0 and paints nothing.
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    left = std::max(left, double(box.x));
    top = std::max(top, double(box.y));
    right = std::min(right, double(box.x) + box.width);
    bottom = std::min(bottom, double(box.y) + box.height);
    cairo_rectangle(context, left, top, std::max(0.0, right - left), std::max(0.0, bottom - top));
}

// Paints with the source already set on the context, so setSource comes first; the fill also uses
// up the path, leaving none for the next box.
void fillBox(cairo_t* context, const litehtml::position& box) {
    addVisiblePart(context, box);
    cairo_fill(context);
}

// "/pages/../pictures/a.png" is "/pictures/a.png": the server and the image cache must see one address.
std::string withoutDotSegments(const std::string& url) {
    const size_t scheme = url.find("://");
    // Only an address with a scheme and host has a path that can be told apart here; a relative
    // one is returned untouched.
    if (scheme == std::string::npos) return url;
    const size_t pathStart = url.find('/', scheme + 3);
    if (pathStart == std::string::npos) return url;
    // The path ends at the query or fragment, so dots and slashes after a "?" or "#" are copied as
    // they are.
    const size_t pathEnd = std::min(url.find_first_of("?#", pathStart), url.size());
    std::vector<std::string> kept;
    std::string_view path(url.data() + pathStart + 1, pathEnd - pathStart - 1);
    bool endsInFolder = false;
    while (true) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        endsInFolder = segment == "." || segment == "..";
        if (segment == "..") {
            // A ".." with nothing left to remove is dropped, so "/../a" becomes "/a" and never
            // climbs above the host.
            if (!kept.empty()) kept.pop_back();
        } else if (segment != ".") {
            // Empty segments are kept too: the one after the last slash is what makes "/a/" come
            // out as "/a/" again.
            kept.emplace_back(segment);
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    std::string rebuilt = url.substr(0, pathStart);
    for (const std::string& segment : kept) rebuilt += "/" + segment;
    // A path ending in a dot segment names a folder: "/a/b/.." leaves only "a" and becomes "/a/".
    // When nothing is left the path is still "/".
    if (endsInFolder || kept.empty()) rebuilt += "/";
    return rebuilt + url.substr(pathEnd);
}

// Chinese text has no spaces: litehtml would make every character an element of its own, and a 20 KB
// article then takes too long to lay out. Characters go out in pairs, which still lets a line end
// almost anywhere; closing punctuation stays with the character before it and opening punctuation with
// the one after, so neither starts or ends a line the wrong way.
constexpr size_t kCharactersPerWord = 2;

// Length in bytes of a UTF-8 character, told from its first byte. A stray continuation byte counts
// as 1, so a caller stepping through the text always moves on.
size_t codePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

char32_t codePointAt(std::string_view text, size_t length) {
    if (length == 1) return static_cast<unsigned char>(text[0]);
    // The mask keeps the payload bits of the first byte, 4 of them for a length of 3. The bytes E4
    // B8 AD give 4, then 0x138, then 0x4E2D.
    char32_t value = static_cast<unsigned char>(text[0]) & (0xFF >> (length + 1));
    for (size_t index = 1; index < length && index < text.size(); ++index)
        value = (value << 6) | (static_cast<unsigned char>(text[index]) & 0x3F);
    return value;
}

// From here on lie the CJK blocks and the full-width forms. Curly quotes, at U+201C and near it,
// fall below and count as narrow, which matters for the pairing in split_text.
bool isWide(char32_t c) {
    return c >= 0x2E80;
}

// Letters, digits and ideographs, most of any text, are never punctuation: only ASCII's other characters
// and the punctuation blocks need looking up.
bool mayBePunctuation(char32_t c) {
    if (c < 0x80) return !std::isalnum(static_cast<unsigned char>(c));
    return c == U'·' || (c >= 0x2000 && c < 0x2070) || (c >= 0x3000 && c < 0x3040) ||
           (c >= 0xFF00 && c < 0xFFF0);
}

bool closes(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、；：？！）」』》〉】”’…—～·．,.;:?!)";
    return mayBePunctuation(c) && kClosing.find(c) != std::u32string_view::npos;
}

bool opens(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『《〈【“‘(";
    return mayBePunctuation(c) && kOpening.find(c) != std::u32string_view::npos;
}

}  // namespace

// What a litehtml font handle points to. The descent is kept so that draw_text can find the
// baseline from the bottom of a word's box.
struct WebPageContainer::PageFont {
    Font face;
    bool underline = false;
    bool strikeOut = false;
    int descent = 0;
};

WebPageContainer::WebPageContainer(std::string baseUrl, ImageFetch fetchImage)
    : baseUrl_(std::move(baseUrl)), fetchImage_(std::move(fetchImage)) {}

WebPageContainer::~WebPageContainer() = default;

// Falls back on the page's own base when none is given. With no base at all the reference goes
// back as it came, without dot segments being removed.
std::string WebPageContainer::resolve(const char* src, const char* baseurl) const {
    const std::string reference = src ? src : "";
    const std::string base = baseurl && *baseurl ? baseurl : baseUrl_;
    if (base.empty()) return reference;
    std::string resolved = litehtml::resolve(litehtml::url(base), litehtml::url(reference)).string();
    // litehtml drops the empty host of "file:///path"; the address keeps it, as every other reader expects.
    if (resolved.starts_with("file:/") && !resolved.starts_with("file://")) resolved.insert(5, "//");
    return withoutDotSegments(resolved);
}

// The url must be the resolved address that load_image passed to the fetch, as images_ is keyed by
// it. A null picture still marks the entry as arrived, so it no longer counts as pending, but
// returns false as no size has changed.
bool WebPageContainer::setImage(const std::string& url, std::shared_ptr<Image> image) {
    const auto found = images_.find(url);
    if (found == images_.end()) return false;
    found->second = {std::move(image), true};
    const Image* arrived = found->second.image.get();
    havePictures_ = havePictures_ || arrived;
    return arrived && arrived->width() > 0 && arrived->height() > 0;
}

// Works by resolved address and may come before the page names the picture. get_image_size does
// not look at this set, which is why the room on the page stays.
void WebPageContainer::setImageHidden(const std::string& url, bool hidden) {
    if (hidden)
        hiddenImages_.insert(url);
    else
        hiddenImages_.erase(url);
}

int WebPageContainer::pendingImages() const {
    int pending = 0;
    for (const auto& [url, entry] : images_) pending += entry.arrived ? 0 : 1;
    return pending;
}

litehtml::uint_ptr WebPageContainer::create_font(const char*, int size, int weight, litehtml::font_style,
                                                 unsigned int decoration, litehtml::font_metrics* fm) {
    std::lock_guard lock(fontbackend::mutex());
    auto font = std::make_unique<PageFont>();
    // The cap is applied to the face itself, so measuring, line metrics and drawing all agree on
    // it: a size of 200 is laid out as 96 as well as drawn so. Zero or a negative size means the
    // default.
    font->face = {double(size > 0 ? std::min(size, kLargestFontSize) : kDefaultFontSize),
                  weight >= kBoldWeight};
    font->underline = decoration & litehtml::font_decoration_underline;
    font->strikeOut = decoration & litehtml::font_decoration_linethrough;
    const fontbackend::LineMetrics metrics = fontbackend::lineMetrics(font->face);
    // Pango counts in units of 1/1024; rounding up keeps the line box from being smaller than the
    // glyphs. An ascent of 15000 units is 14.65 and becomes 15.
    const int ascent = int(std::ceil(double(metrics.ascent) / PANGO_SCALE));
    font->descent = int(std::ceil(double(metrics.descent) / PANGO_SCALE));
    if (fm) {
        fm->ascent = ascent;
        fm->descent = font->descent;
        fm->height = ascent + font->descent;
        fm->x_height = ascent / 2;
        // Spaces are drawn only for decorated text, where leaving them out would break the line
        // between words.
        fm->draw_spaces = font->underline || font->strikeOut;
    }
    // litehtml owns the font from here on and gives it back through delete_font.
    return reinterpret_cast<litehtml::uint_ptr>(font.release());
}

void WebPageContainer::delete_font(litehtml::uint_ptr font) {
    delete reinterpret_cast<PageFont*>(font);
}

// Measures with the same shared store and face that draw_text takes its layout from, so a word is
// as wide when drawn as when laid out. The lock is held because the font backend and this store
// are shared.
int WebPageContainer::text_width(const char* text, litehtml::uint_ptr handle) {
    auto* font = reinterpret_cast<PageFont*>(handle);
    if (!font || !text) return 0;
    std::lock_guard lock(fontbackend::mutex());
    return ShapedWords::shared().width(font->face, text);
}

// The waiting words belong to the old context, so they are shown there before it is replaced.
// Passing null at the end of a drawing therefore flushes the last words.
void WebPageContainer::setDrawingContext(cairo_t* context) {
    showBatchedWords();
    context_ = context;
}

void WebPageContainer::showBatchedWords() {
    if (context_) words_.show(context_);
}

void WebPageContainer::draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr handle,
                                 litehtml::web_color color, const litehtml::position& pos) {
    auto* context = reinterpret_cast<cairo_t*>(hdc);
    auto* font = reinterpret_cast<PageFont*>(handle);
    if (!context || !font || !text) return;
    std::lock_guard lock(fontbackend::mutex());
    PangoLayout* layout = ShapedWords::shared().layout(font->face, text);
    const double baseline = double(pos.y) + pos.height - font->descent;
    // Pango places a layout by its top, while the words of a line must share a baseline. With y
    // 100, height 20 and descent 4 the baseline is 116; a layout whose own baseline is at 15 then
    // starts at 101.
    const Point origin{double(pos.x), baseline - double(pango_layout_get_baseline(layout)) / PANGO_SCALE};
    const bool batched = context == context_ && words_.add(context, layout, origin, colourOf(color));
    if (batched && !font->underline && !font->strikeOut) return;
    // Reached by a word the batch did not take, or one with a line to draw. The earlier words go
    // out first, and a batched word goes with them, so its underline or strike lands on top of it.
    showBatchedWords();
    cairo_save(context);
    setSource(context, color);
    // A batched word has just been shown above; drawing it here again would double its edges.
    if (!batched) {
        cairo_move_to(context, origin.x, origin.y);
        pango_cairo_show_layout(context, layout);
    }
    const auto line = [&](double y) {
        cairo_rectangle(context, pos.x, y, pos.width, 1);
        cairo_fill(context);
    };
    if (font->underline) line(baseline + 1);
    // The strike's height is reckoned from the descent: with a descent of 4 it lies 6 above the
    // baseline.
    if (font->strikeOut) line(baseline - font->descent * 1.5);
    cairo_restore(context);
}

int WebPageContainer::pt_to_px(int pt) const {
    // CSS sets 96 pixels against 72 points to the inch, so 12pt gives 16.
    return int(std::lround(pt * 96.0 / 72.0));
}

int WebPageContainer::get_default_font_size() const {
    return kDefaultFontSize;
}

const char* WebPageContainer::get_default_font_name() const {
    return "sans-serif";  // every face is the app's one face anyway
}

// Only the circle type is hollow; any other type that arrives here is drawn as a filled disc, as
// wide as the shorter side of the marker's box.
void WebPageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    auto* context = reinterpret_cast<cairo_t*>(hdc);
    if (!context) return;
    showBatchedWords();
    const litehtml::position& box = marker.pos;
    cairo_save(context);
    setSource(context, marker.color);
    const double radius = std::min(box.width, box.height) / 2.0;
    cairo_arc(context, box.x + box.width / 2.0, box.y + box.height / 2.0, radius, 0, 2 * M_PI);
    if (marker.marker_type == litehtml::list_style_type_circle) {
        cairo_set_line_width(context, 1);
        cairo_stroke(context);
    } else {
        cairo_fill(context);
    }
    cairo_restore(context);
}

// The reference stays good only for a while: one from addresses_ until set_base_url clears the
// map, one in otherAddress_ until the next call with a foreign base. Only names resolved against
// the page's own base are cached, since the key does not hold the base.
const std::string& WebPageContainer::imageAddress(const char* src, const char* baseurl) const {
    if (baseurl && *baseurl && baseurl != baseUrl_) return otherAddress_ = resolve(src, baseurl);
    const std::string_view name = src ? src : "";
    auto found = addresses_.find(name);
    if (found == addresses_.end()) found = addresses_.emplace(name, resolve(src)).first;
    return found->second;
}

void WebPageContainer::load_image(const char* src, const char* baseurl, bool) {
    const std::string& url = imageAddress(src, baseurl);
    if (url.empty() || images_.contains(url)) return;
    // The entry is made before the fetch, so that a fetch answering at once finds it in setImage.
    // It also stays after a failure, so a missing picture is not asked for again at the next
    // layout.
    images_.emplace(url, PageImage{});
    if (fetchImage_) fetchImage_(url);
}

// Null while the picture is still on its way as well as when it could not be had; callers need not
// tell the two apart.
const WebPageContainer::PageImage* WebPageContainer::imageAt(const char* src, const char* baseurl) const {
    if (!havePictures_) return nullptr;  // spares resolving the address for every picture of every layout
    const auto found = images_.find(imageAddress(src, baseurl));
    return found == images_.end() || !found->second.image ? nullptr : &found->second;
}

void WebPageContainer::get_image_size(const char* src, const char* baseurl, litehtml::size& sz) {
    const PageImage* entry = imageAt(src, baseurl);
    if (!entry) {
        sz.width = sz.height = 0;
        return;
    }
    // The size is in points, not pixels: a picture 200 wide at scale 2 takes up 100.
    sz.width = int(std::lround(entry->image->width() / entry->image->scale()));
    sz.height = int(std::lround(entry->image->height() / entry->image->scale()));
}

void WebPageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    auto* context = reinterpret_cast<cairo_t*>(hdc);
    if (!context) return;
    showBatchedWords();
    cairo_save(context);
    // The clip box limits both colour and picture, whatever the border box or the tile covers; the
    // restore at the end lifts it.
    addVisiblePart(context, bg.clip_box);
    cairo_clip(context);
    if (bg.color.alpha > 0) {
        setSource(context, bg.color);
        fillBox(context, bg.border_box);
    }
    const PageImage* entry = bg.image.empty() ? nullptr : imageAt(bg.image.c_str(), bg.baseurl.c_str());
    // Nothing is looked up while no picture is hidden, the usual case. Only the picture is
    // dropped; the background colour is already painted.
    if (entry && !hiddenImages_.empty() &&
        hiddenImages_.contains(imageAddress(bg.image.c_str(), bg.baseurl.c_str())))
        entry = nullptr;
    if (entry) {
        const Rect tile = Rect::make(bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height);
        // The root's picture is drawn once, whatever its repeat says. Otherwise the two flags
        // below exclude the other axis: repeat-x gives true and false, plain repeat gives true
        // twice.
        if (bg.repeat == litehtml::background_repeat_no_repeat || bg.is_root) {
            drawImage(context, *entry->image, tile);
        } else {
            drawImageRepeated(context, *entry->image, tile, bg.repeat != litehtml::background_repeat_repeat_y,
                              bg.repeat != litehtml::background_repeat_repeat_x);
        }
    }
    cairo_restore(context);
}

void WebPageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                    const litehtml::position& box, bool) {
    auto* context = reinterpret_cast<cairo_t*>(hdc);
    if (!context) return;
    showBatchedWords();
    struct Side {
        const litehtml::border& border;
        litehtml::position strip;
    };
    // Each side is a plain filled strip, whatever its line style. The strips overlap at the
    // corners, where left and right, painted last, show their colour.
    const Side sides[] = {
        {borders.top, {box.x, box.y, box.width, borders.top.width}},
        {borders.bottom,
         {box.x, pagelengths::difference(pagelengths::bottomOf(box), borders.bottom.width), box.width,
          borders.bottom.width}},
        {borders.left, {box.x, box.y, borders.left.width, box.height}},
        {borders.right,
         {pagelengths::difference(pagelengths::rightOf(box), borders.right.width), box.y, borders.right.width,
          box.height}},
    };
    cairo_save(context);
    for (const Side& side : sides) {
        if (side.border.width <= 0 || side.border.style == litehtml::border_style_none ||
            side.border.style == litehtml::border_style_hidden)
            continue;
        setSource(context, side.border.color);
        fillBox(context, side.strip);
    }
    cairo_restore(context);
}

void WebPageContainer::set_caption(const char* caption) {
    caption_ = caption ? caption : "";
}

// The new base may itself be relative, so it is resolved against the old one first. The cached
// addresses were made with the old base and must go.
void WebPageContainer::set_base_url(const char* base_url) {
    if (!base_url || !*base_url) return;
    baseUrl_ = resolve(base_url);
    addresses_.clear();
}

// Links and clicks are the web view's: it finds the anchor under a tap itself.
void WebPageContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}
void WebPageContainer::on_anchor_click(const char*, const litehtml::element::ptr&) {}
void WebPageContainer::set_cursor(const char*) {}

// Works byte by byte; the cast is needed because toupper and tolower are undefined for negative
// values. Other transforms, such as capitalize, leave the text as it is.
void WebPageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (tt == litehtml::text_transform_uppercase) {
        for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    } else if (tt == litehtml::text_transform_lowercase) {
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    }
}

// Outside style sheets would need a second fetch while the page is parsed; the pages this app shows
// carry their style inline.
void WebPageContainer::import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) {}

// Each call saves the context's state for one del_clip to restore, so the two must come in pairs
// on the same context. Words drawn earlier are shown first, or the new clip would cut them.
void WebPageContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
    if (!context_) return;
    showBatchedWords();
    cairo_save(context_);
    addVisiblePart(context_, pos);
    cairo_clip(context_);
}

void WebPageContainer::del_clip() {
    if (!context_) return;
    // These words were drawn inside the clip; shown after the restore they would spill out of it.
    showBatchedWords();
    cairo_restore(context_);
}

void WebPageContainer::get_client_rect(litehtml::position& client) const {
    client = {0, 0, int(viewport_.width), int(viewport_.height)};
}

// Blocks of text are litehtml's own, made lighter for their many words, pictures its own held to a
// picture's sizes, and style sheets are handed over without comments; litehtml's own for other tags.
std::shared_ptr<litehtml::element> WebPageContainer::create_element(
    const char* tag_name, const litehtml::string_map&, const std::shared_ptr<litehtml::document>& doc) {
    if (!tag_name) return nullptr;
    const std::string_view tag(tag_name);
    if (tag == "img") return std::make_shared<PagePicture>(doc);
    if (tag == "style") return std::make_shared<StyleElement>(doc);
    return makeWordBlock(tag_name, doc);
}

void WebPageContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    // Device and viewport sizes are the same here, so width and device-width queries agree.
    media.width = media.device_width = int(viewport_.width);
    media.height = media.device_height = int(viewport_.height);
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 326;
}

// Cuts text into words for litehtml and hands over each whitespace character singly. Narrow
// characters run on until a space or a wide one, so "iOS中文字" gives "iOS", "中文" and "字".
void WebPageContainer::split_text(const char* text, const std::function<void(const char*)>& on_word,
                                  const std::function<void(const char*)>& on_space) {
    std::string word;
    size_t wideInWord = 0;
    bool wordOpens = false;  // the word ends in opening punctuation: the next character joins it
    const auto flush = [&] {
        if (!word.empty()) on_word(word.c_str());
        word.clear();
        wideInWord = 0;
        wordOpens = false;
    };
    const std::string_view all(text ? text : "");
    for (size_t index = 0; index < all.size();) {
        const size_t length =
            std::min(codePointLength(static_cast<unsigned char>(all[index])), all.size() - index);
        const std::string_view character = all.substr(index, length);
        const char32_t c = codePointAt(character, length);
        index += length;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            flush();
            const char space[] = {char(c), '\0'};
            on_space(space);
            continue;
        }
        const bool wide = isWide(c);
        // Joining goes before the pair limit: "中文，" stays one word of three. In "（中文" the bracket
        // counts as wide and takes 中 with it, which fills the pair, so 文 starts the next word.
        const bool joins = closes(c) || wordOpens;
        if (!joins && !word.empty() &&
            (wide ? wideInWord >= kCharactersPerWord || wideInWord == 0 : wideInWord > 0))
            flush();
        word += character;
        wideInWord += wide ? 1 : 0;
        wordOpens = opens(c);
    }
    flush();
}

void WebPageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "zh";
    culture = "zh-CN";
}

}  // namespace platform
