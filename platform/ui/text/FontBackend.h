#pragma once
// For the .cpp files of the text classes only: it pulls in pango.
#include "platform/ui/text/Font.h"

#include <pango/pango.h>

#include <memory>
#include <mutex>

namespace platform::fontbackend {

// The one context every text is laid out in, made on first use with the app's own font configuration
// and unhinted metrics, so a layout measures the same at every drawing scale.
PangoContext* context();
// Pango objects are not thread safe: hold this while making, measuring or drawing a layout.
std::recursive_mutex& mutex();

struct DescriptionDeleter {
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescription = std::unique_ptr<PangoFontDescription, DescriptionDeleter>;
FontDescription describe(const Font& font);

// A face's ascent and descent at a font's size, in pango units. Pango shapes a sample text each time it
// is asked for them, slower than laying out a small page, so each size and weight is asked once.
struct LineMetrics {
    int ascent = 0;
    int descent = 0;
};
LineMetrics lineMetrics(const Font& font);

}  // namespace platform::fontbackend
