/*
 * Keeps the widths and Pango layouts of short texts in an open-addressed table keyed by text, font
 * size and boldness. Both width() and layout() look up through kept(), which measures a new text
 * as it enters; longer texts are shaped anew on each call.
 */
#include "platform/services/web/ShapedWords.h"

#include "platform/ui/text/FontBackend.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

ShapedWords& ShapedWords::shared() {
    static ShapedWords words;
    return words;
}

ShapedWords::ShapedWords() : slots_(kSlots) {}

int ShapedWords::width(const Font& font, std::string_view text) {
    if (const Slot* slot = kept(font, text)) return slot->width;
    return widthOf(shape(font, text).get());
}

PangoLayout* ShapedWords::layout(const Font& font, std::string_view text) {
    Slot* slot = kept(font, text);
    if (!slot) {
        // Held in a member so the returned pointer outlives this call, until the next unkept text
        // replaces it.
        unkept_ = shape(font, text);
        return unkept_.get();
    }
    if (!slot->layout) slot->layout = shape(font, text);
    return slot->layout.get();
}

ShapedWords::Slot* ShapedWords::kept(const Font& font, std::string_view text) {
    if (text.size() > kMaxKeptLength) return nullptr;
    const double size = font.usableSize();
    // The table is emptied whole, which also ends layouts handed out from it. The probe below
    // stops only at a match or a free slot, so kMaxWords must stay below kSlots.
    if (used_ >= kMaxWords) {
        for (Slot& slot : slots_) slot = {};
        used_ = 0;
    }
    const size_t hash = std::hash<std::string_view>()(text) ^ std::hash<double>()(size) ^ size_t(font.bold);
    for (size_t index = hash % kSlots;; index = (index + 1) % kSlots) {
        Slot& slot = slots_[index];
        // Slots are never freed singly, so the first free one proves the text is not kept further
        // along.
        if (!slot.used) {
            slot.used = true;
            slot.bold = font.bold;
            slot.size = size;
            slot.length = text.size();
            std::ranges::copy(text, slot.text.begin());
            slot.width = widthOf(shape(font, text).get());
            ++used_;
            return &slot;
        }
        if (slot.size == size && slot.bold == font.bold &&
            std::string_view(slot.text.data(), slot.length) == text)
            return &slot;
    }
}

ShapedWords::Layout ShapedWords::shape(const Font& font, std::string_view text) {
    Layout layout(pango_layout_new(fontbackend::context()));
    pango_layout_set_font_description(layout.get(), fontbackend::describe(font).get());
    gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
    pango_layout_set_text(layout.get(), valid, -1);
    g_free(valid);
    return layout;
}

int ShapedWords::widthOf(PangoLayout* layout) {
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    // Rounded up to whole units: with PANGO_SCALE at 1024, a width of 10300 gives 11.
    return int(std::ceil(double(logical.width) / PANGO_SCALE));
}

}  // namespace platform
