#include "platform/services/web/ShapedWords.h"

#include "platform/ui/text/FontBackend.h"

#include <cmath>
#include <functional>

namespace platform {

ShapedWords& ShapedWords::shared() {
    static ShapedWords words;
    return words;
}

size_t ShapedWords::KeyHash::operator()(const Key& key) const {
    return std::hash<std::string>()(key.text) ^ std::hash<double>()(key.size) ^ size_t(key.bold);
}

const ShapedWords::Word& ShapedWords::word(const Font& font, const char* text) {
    Key key{font.usableSize(), font.bold, text};
    if (const auto found = words_.find(key); found != words_.end()) return found->second;
    if (words_.size() >= kMaxWords) words_.clear();
    Word shaped{std::unique_ptr<PangoLayout, LayoutDeleter>(pango_layout_new(fontbackend::context())), 0};
    pango_layout_set_font_description(shaped.layout.get(), fontbackend::describe(font).get());
    gchar* valid = g_utf8_make_valid(text, -1);
    pango_layout_set_text(shaped.layout.get(), valid, -1);
    g_free(valid);
    PangoRectangle logical{};
    pango_layout_get_extents(shaped.layout.get(), nullptr, &logical);
    shaped.width = int(std::ceil(double(logical.width) / PANGO_SCALE));
    return words_.emplace(std::move(key), std::move(shaped)).first->second;
}

}  // namespace platform
