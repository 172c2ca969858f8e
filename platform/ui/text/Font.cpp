#include "platform/ui/text/Font.h"

#include "platform/core/AppHome.h"
#include "platform/ui/text/FontBackend.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <map>
#include <utility>

namespace platform {
namespace {

constexpr const char* kFaceFamily = "WenQuanYi Micro Hei";
constexpr double kDefaultSize = 14;
constexpr double kLargestSize = 512;

// The app's own configuration knows only the one face; when it cannot be read the machine's fonts stand
// in, so text still shows, only with other sizes.
FcConfig* loadAppFontConfig() {
    const auto file = (AppHome::resources() / "fonts" / "fonts.conf").string();
    FcConfig* config = FcConfigCreate();
    if (config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) &&
        FcConfigBuildFonts(config))
        return config;
    if (config) FcConfigDestroy(config);
    return nullptr;
}

PangoContext* makeContext() {
    PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (FcConfig* config = loadAppFontConfig()) {
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);  // takes its own reference
        FcConfigDestroy(config);
    }
    PangoContext* context = pango_font_map_create_context(fontMap);
    g_object_unref(fontMap);  // the context keeps the map

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Glyphs keep their fractional advances: rounded to whole points they would be spaced unevenly when
    // drawn at twice the scale, and a font a half point smaller would measure no narrower.
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    pango_context_set_language(context, pango_language_from_string("zh-cn"));
    return context;
}

}  // namespace

double Font::usableSize() const {
    if (!(pointSize > 0)) return kDefaultSize;
    return std::min(pointSize, kLargestSize);
}

double Font::lineHeight() const {
    const fontbackend::LineMetrics metrics = fontbackend::lineMetrics(*this);
    return double(metrics.ascent + metrics.descent) / PANGO_SCALE;
}

namespace fontbackend {

PangoContext* context() {
    static PangoContext* const shared = makeContext();
    return shared;
}

std::recursive_mutex& mutex() {
    static std::recursive_mutex shared;
    return shared;
}

FontDescription describe(const Font& font) {
    FontDescription description(pango_font_description_new());
    pango_font_description_set_family(description.get(), kFaceFamily);
    pango_font_description_set_weight(description.get(), font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute: one point of the view layer is one unit of the drawing, whatever the context's resolution.
    pango_font_description_set_absolute_size(description.get(), font.usableSize() * PANGO_SCALE);
    return description;
}

LineMetrics lineMetrics(const Font& font) {
    std::lock_guard lock(mutex());
    // Sizes are capped, so the few sizes and two weights the screens and pages use stay few.
    static std::map<std::pair<double, bool>, LineMetrics> known;
    const std::pair key{font.usableSize(), font.bold};
    if (const auto found = known.find(key); found != known.end()) return found->second;
    PangoFontMetrics* metrics = pango_context_get_metrics(context(), describe(font).get(), nullptr);
    const LineMetrics measured{pango_font_metrics_get_ascent(metrics),
                               pango_font_metrics_get_descent(metrics)};
    pango_font_metrics_unref(metrics);
    return known.emplace(key, measured).first->second;
}

}  // namespace fontbackend
}  // namespace platform
