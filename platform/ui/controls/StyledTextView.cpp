/*
 * Shows text marked up with style tags, laid out by Pango, and reports taps on its links. Parsing
 * turns the markup into the shown text without its tags and a list of runs, byte ranges of that
 * text with a style and perhaps a link target. Measuring, hit testing and drawing each build a new
 * layout from these two under the font back end's lock, so they agree on where the glyphs are.
 * Runs point at styles instead of copying them, and a change of markup, style or link style name
 * parses again.
 */
#include "platform/ui/controls/StyledTextView.h"

#include "platform/ui/text/FontBackend.h"
#include "platform/ui/touch/TapGestureRecognizer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Pango takes only valid UTF-8; a bad byte becomes a replacement character.
std::string validUtf8(const std::string& text) {
    // The result is a new buffer to be released with g_free. A replacement character takes three
    // bytes, so the text can come out longer than it went in.
    gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
    std::string made(valid);
    g_free(valid);
    return made;
}

guint16 colourUnits(double component) {
    // Clamping keeps the product within 16 bits; 0.5 becomes 32768.
    return guint16(std::lround(std::clamp(component, 0.0, 1.0) * 65535));
}

void addRunAttributes(PangoAttrList* attributes, const StyledTextView::Run& run) {
    const auto place = [&](PangoAttribute* attribute) {
        attribute->start_index = guint(run.begin);
        attribute->end_index = guint(run.end);
        // The list takes ownership of the attribute, so it isn't freed here. Its range is in bytes
        // with the end excluded, just as a run counts.
        pango_attr_list_insert(attributes, attribute);
    };
    const Color& color = run.style->color;
    place(pango_attr_font_desc_new(fontbackend::describe(run.style->font).get()));
    place(
        pango_attr_foreground_new(colourUnits(color.red), colourUnits(color.green), colourUnits(color.blue)));
    // Pango takes an alpha of 0 as not set, which would not draw the text transparent, so the
    // lowest value used is 1.
    place(pango_attr_foreground_alpha_new(std::max<guint16>(1, colourUnits(color.alpha))));
}

// Lays the shown text out at a width; call with the font back end's lock held.
LayoutPtr layOut(const std::string& shown, const std::vector<StyledTextView::Run>& runs,
                 const TextStyle& defaultStyle, double width) {
    LayoutPtr layout(pango_layout_new(fontbackend::context()));
    pango_layout_set_font_description(layout.get(), fontbackend::describe(defaultStyle.font).get());
    pango_layout_set_text(layout.get(), shown.c_str(), int(shown.size()));
    // Pango counts in units of 1/1024 point, so 100 points become 102400; -1 turns wrapping off.
    pango_layout_set_width(layout.get(), width > 0 ? int(std::lround(width * PANGO_SCALE)) : -1);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    double leading = defaultStyle.leading;
    PangoAttrList* attributes = pango_attr_list_new();
    for (const auto& run : runs) {
        addRunAttributes(attributes, run);
        // Spacing applies to the whole layout, not to a run, so the largest leading among the
        // styles used spaces all lines.
        leading = std::max(leading, run.style->leading);
    }
    pango_layout_set_attributes(layout.get(), attributes);
    // The layout holds its own reference to the list by now; this drops ours.
    pango_attr_list_unref(attributes);
    pango_layout_set_spacing(layout.get(), int(std::lround(leading * PANGO_SCALE)));
    return layout;
}

}  // namespace

StyledTextView::StyledTextView(Rect frame) : View(frame) {
    tap_ = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { tapped(); });
    addGestureRecognizer(tap_);
}

StyledTextView::~StyledTextView() = default;

void StyledTextView::addStyle(TextStyle style) {
    const std::string name = style.name;
    styles_[name] = std::move(style);
    // A tag with an unknown name stands as plain text, so adding its style can change what
    // existing markup shows.
    parse();
}

void StyledTextView::setLinkStyleName(std::string name) {
    linkStyleName_ = std::move(name);
    parse();
}

void StyledTextView::setText(std::string markup) {
    text_ = std::move(markup);
    parse();
}

const TextStyle* StyledTextView::styleNamed(const std::string& name) const {
    const auto found = styles_.find(name);
    return found == styles_.end() ? nullptr : &found->second;
}

void StyledTextView::appendRun(const std::string& piece, const TextStyle* style) {
    if (piece.empty()) return;
    Run run{shown_.size(), 0, style ? style : &defaultStyle_, std::nullopt};
    std::string text = piece;
    if (style && style->name == linkStyleName_) {
        // In the link style "home|Start" shows "Start" with the target "home"; without a bar the
        // whole piece is both target and text.
        const size_t bar = piece.find('|');
        run.linkTarget = piece.substr(0, bar);
        if (bar != std::string::npos) text = piece.substr(bar + 1);
    }
    shown_ += validUtf8(text);
    // Taken after the append, because making the text valid may have changed its length.
    run.end = shown_.size();
    runs_.push_back(std::move(run));
}

// Tags name a known style; the innermost open one sets the look. A link's piece runs to its closing
// tag whatever it holds, so its target is never split.
void StyledTextView::parse() {
    shown_.clear();
    runs_.clear();
    std::vector<const TextStyle*> open;
    std::string piece;
    const auto current = [&] { return open.empty() ? nullptr : open.back(); };
    size_t at = 0;
    while (at < text_.size()) {
        // A '<' with no '>' after it can't open a tag and stays text.
        const size_t close = text_[at] == '<' ? text_.find('>', at) : std::string::npos;
        if (close == std::string::npos) {
            piece += text_[at++];
            continue;
        }
        const std::string tag = text_.substr(at + 1, close - at - 1);
        const bool closing = tag.starts_with('/');
        const TextStyle* style = styleNamed(closing ? tag.substr(1) : tag);
        // Only the '<' is kept as text and the scan goes on right behind it, so in "a < <b>" a
        // known tag b is still found. A closing tag must match the innermost open style, which
        // also ensures that the list isn't empty when it is popped.
        if (!style || (closing && current() != style)) {
            piece += text_[at++];
            continue;
        }
        // The text gathered so far belongs to the style in force before this tag, so it is stored
        // before the open styles change.
        appendRun(piece, current());
        piece.clear();
        at = close + 1;
        if (closing) {
            open.pop_back();
        } else if (style->name == linkStyleName_) {
            const std::string end = "</" + style->name + ">";
            // Without a closing tag the link runs to the end of the markup; the second min keeps
            // the position from passing that end.
            const size_t linkEnd = std::min(text_.find(end, at), text_.size());
            appendRun(text_.substr(at, linkEnd - at), style);
            at = std::min(linkEnd + end.size(), text_.size());
        } else {
            open.push_back(style);
        }
    }
    appendRun(piece, current());
}

void StyledTextView::setTextSideInsets(double left, double right) {
    leftInset_ = left;
    rightInset_ = right;
}

Size StyledTextView::suggestedSizeConstrainedToSize(Size size) const {
    // Pango gives even an empty layout the height of a line, so no text is answered here with
    // height 0.
    if (shown_.empty()) return {size.width, 0};
    std::lock_guard lock(fontbackend::mutex());
    const LayoutPtr layout = layOut(shown_, runs_, defaultStyle_, textWidth(size.width));
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    // Rounded up so that the last line isn't cut: 20.3 points become 21.
    return {size.width, std::ceil(double(logical.height) / PANGO_SCALE)};
}

void StyledTextView::fitToSuggestedHeight() {
    Rect frame = this->frame();
    frame.size.height = suggestedSizeConstrainedToSize({frame.size.width, 0}).height;
    setFrame(frame);
}

std::optional<std::string> StyledTextView::linkAt(Point point) const {
    if (shown_.empty()) return std::nullopt;
    int index = 0;
    int trailing = 0;
    {
        std::lock_guard lock(fontbackend::mutex());
        const LayoutPtr layout = layOut(shown_, runs_, defaultStyle_, textWidth(bounds().size.width));
        // Takes off the same inset that drawContent adds, so a tap is tested against the glyphs
        // where they are drawn.
        const Point local{point.x - bounds().origin.x - leftInset_, point.y - bounds().origin.y};
        // False means that the point lies outside the text, where Pango would still give the
        // nearest index; without this check a tap beside a link could count as one on it.
        if (!pango_layout_xy_to_index(layout.get(), int(std::lround(local.x * PANGO_SCALE)),
                                      int(std::lround(local.y * PANGO_SCALE)), &index, &trailing))
            return std::nullopt;
    }
    for (const auto& run : runs_)
        if (run.linkTarget && size_t(index) >= run.begin && size_t(index) < run.end) return run.linkTarget;
    return std::nullopt;
}

void StyledTextView::tapped() {
    // The handler acts on a finished tap only, not on other states the recognizer may report.
    if (tap_->state() != GestureState::Ended || !delegate_) return;
    if (const auto target = linkAt(tap_->locationInView(this)))
        delegate_->styledTextViewReceivedTouchOnLink(*this, *target);
}

void StyledTextView::drawContent(cairo_t* context) const {
    if (!context || shown_.empty()) return;
    std::lock_guard lock(fontbackend::mutex());
    const LayoutPtr layout = layOut(shown_, runs_, defaultStyle_, textWidth(bounds().size.width));
    cairo_save(context);
    // Pango draws the layout with its top-left corner at the current point.
    cairo_move_to(context, bounds().origin.x + leftInset_, bounds().origin.y);
    pango_cairo_show_layout(context, layout.get());
    cairo_restore(context);
}

}  // namespace platform
