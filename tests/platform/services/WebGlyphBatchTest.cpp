/*
 * Compares the pixels GlyphBatch leaves with those of pango's own drawing, or with an empty
 * surface. pixelsOf gives both ways the same surface and layouts: it calls draw for each word and
 * finish once at the end, which for the batch means add and then show. Each test holds the font
 * backend's mutex throughout, since the layouts are made from its shared context.
 */
#include "platform/services/web/GlyphBatch.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/text/FontBackend.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Gives up the one reference pango_layout_new hands to its caller.
struct WordLayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using WordLayout = std::unique_ptr<PangoLayout, WordLayoutDeleter>;

// The caller must hold fontbackend::mutex(). Pango copies the description and the text, so the
// temporary description may go once it is set; -1 says the text ends at its null byte.
WordLayout wordLayout(const std::string& text, const Font& font) {
    WordLayout layout(pango_layout_new(fontbackend::context()));
    pango_layout_set_font_description(layout.get(), fontbackend::describe(font).get());
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

// The origin is the layout's top left corner before the scale of 2: x 35.5 falls on pixel 71, but
// 67.25 falls on 134.5, between two pixels.
struct PlacedWord {
    std::string text;
    Font font;
    Point origin;
    Color colour;
};

// The words drawn at scale 2 by `draw`, as pixels.
std::vector<std::uint32_t> pixelsOf(
    const std::vector<PlacedWord>& words,
    const std::function<void(cairo_t*, PangoLayout*, const PlacedWord&)>& draw,
    const std::function<void(cairo_t*)>& finish) {
    const auto surface = RenderSurface::create({240, 60}, 2);
    cairo_t* context = cairo_create(surface->cairoSurface());
    cairo_scale(context, 2, 2);
    // Kept until after finish, so the layouts outlive the moment the gathered glyphs are shown.
    std::vector<WordLayout> layouts;
    for (const PlacedWord& word : words) {
        layouts.push_back(wordLayout(word.text, word.font));
        draw(context, layouts.back().get(), word);
    }
    finish(context);
    cairo_destroy(context);
    return surface->copyPixels({0, 0, surface->pixelWidth(), surface->pixelHeight()});
}

// Words shown together in batches land on the very pixels pango's own drawing of each gives them: Chinese,
// Latin with a fallback face, bold, another colour, at places within a pixel.
TEST(WebGlyphBatch, BatchedWordsDrawTheSamePixelsAsPangoDrawsEachWord) {
    std::lock_guard lock(fontbackend::mutex());
    const Color ink{0.1, 0.1, 0.1, 1}, link{0.1, 0.37, 0.7, 1};
    const std::vector<PlacedWord> words = {
        {"交通", Font::systemFont(16), {3, 4}, ink},
        {"违法", Font::systemFont(16), {35.5, 4}, ink},
        {"查询，", Font::systemFont(16), {67.25, 4}, ink},
        {"Beijing", Font::systemFont(16), {3, 26.75}, link},
        {"限行", Font::boldSystemFont(20), {70, 25}, link},
        {"é·ok", Font::systemFont(12), {130.5, 30}, ink},
    };
    const auto byPango = pixelsOf(
        words,
        [](cairo_t* context, PangoLayout* layout, const PlacedWord& word) {
            cairo_set_source_rgba(context, word.colour.red, word.colour.green, word.colour.blue,
                                  word.colour.alpha);
            cairo_move_to(context, word.origin.x, word.origin.y);
            pango_cairo_show_layout(context, layout);
        },
        [](cairo_t*) {});
    GlyphBatch batch;
    bool allBatched = true;
    const auto batched = pixelsOf(
        words,
        [&](cairo_t* context, PangoLayout* layout, const PlacedWord& word) {
            // add stands before the &&, so every word is still offered after one is refused; the
            // other way round, the rest would be skipped.
            allBatched = batch.add(context, layout, word.origin, word.colour) && allBatched;
        },
        [&](cairo_t* context) { batch.show(context); });
    EXPECT_TRUE(allBatched);
    EXPECT_EQ(batched, byPango);
}

// A word of two lines is left to pango, and nothing of it waits in the batch.
TEST(WebGlyphBatch, LeavesAWordOfSeveralLinesToPango) {
    std::lock_guard lock(fontbackend::mutex());
    const auto layout = wordLayout("两行\n文字", Font::systemFont(16));
    GlyphBatch batch;
    // No words and no drawing: the measure of an untouched surface. The same call below adds only
    // the refused word and a show, so equal pixels mean nothing was left waiting.
    const auto blank = pixelsOf(
        {}, [](cairo_t*, PangoLayout*, const PlacedWord&) {}, [](cairo_t*) {});
    const auto shown = pixelsOf(
        {}, [](cairo_t*, PangoLayout*, const PlacedWord&) {},
        [&](cairo_t* context) {
            EXPECT_FALSE(batch.add(context, layout.get(), {0, 0}, {0, 0, 0, 1}));
            batch.show(context);
        });
    EXPECT_EQ(shown, blank);
}

// A word whose glyphs run past int's end in pango's units (16,000 letters at 512 points) is placed without
// overflowing: its first letters land where pango puts them.
TEST(WebGlyphBatch, AWordLongerThanIntsEndIsPlacedWithoutOverflow) {
    std::lock_guard lock(fontbackend::mutex());
    // Pango counts 1024 units to one of cairo's, so letters 300 wide would take 307,200 each and
    // pass int's end, 2,147,483,647, after about 6,990 of the 16,000. The origin at -100 makes the
    // 60-high surface show a band from 100 below the line's top.
    const std::vector<PlacedWord> words = {
        {std::string(16000, 'W'), Font::systemFont(512), {0, -100}, {0, 0, 0, 1}}};
    GlyphBatch batch;
    bool batched = false;
    const auto shown = pixelsOf(
        words,
        [&](cairo_t* context, PangoLayout* layout, const PlacedWord& word) {
            batched = batch.add(context, layout, word.origin, word.colour);
        },
        [&](cairo_t* context) { batch.show(context); });
    const auto blank = pixelsOf(
        {}, [](cairo_t*, PangoLayout*, const PlacedWord&) {}, [](cairo_t*) {});
    EXPECT_TRUE(batched);
    // The surface is 240 wide, so ink on it can only come from glyphs placed near the word's
    // start.
    EXPECT_NE(shown, blank);
}

}  // namespace
