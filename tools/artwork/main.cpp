// Draws every named image of the application package at scale 1 and 2 into <bundle>/images, and a
// contact sheet of them all (with their names) for review.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using artwork::Artwork;

// Draws in the artwork's own units: the context is scaled first, so the same draw call serves both
// sizes and a 21 x 21 icon at scale 2 fills 42 x 42 pixels. Cairo reports a failed surface or
// drawing target through its status, so the result of the PNG write is the one check for failure.
bool writeImage(const Artwork& art, double scale, const std::filesystem::path& path) {
    // Rounds up so that a fractional size keeps its last partly covered pixel.
    const int width = static_cast<int>(std::ceil(art.width * scale));
    const int height = static_cast<int>(std::ceil(art.height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    art.draw(cr, art.width, art.height);
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

// Cells of 160 x 120 points; each image is drawn fitted into its cell over a chequer, name below.
bool writeContactSheet(const std::vector<Artwork>& all, const std::filesystem::path& path) {
    constexpr int kColumns = 6, kCellW = 160, kCellH = 120, kScale = 2;
    // Rounds up to whole rows: 13 images give (13 + 5) / 6 = 3 rows, the last holding one image.
    const int rows = static_cast<int>((all.size() + kColumns - 1) / kColumns);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kColumns * kCellW * kScale, rows * kCellH * kScale);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kScale, kScale);
    artwork::setColor(cr, artwork::palette::kPage);
    cairo_paint(cr);
    for (size_t i = 0; i < all.size(); ++i) {
        const Artwork& art = all[i];
        const double x = static_cast<double>(i % kColumns) * kCellW,
                     y = static_cast<double>(i / kColumns) * kCellH;
        // Shrinks large images but never enlarges small ones. The 320 x 64 bar gets min(1, 140 /
        // 320, 84 / 64) = 0.4375 and is drawn 140 x 28; the 36 points kept free in height leave
        // room for the label.
        const double fit = std::min({1.0, (kCellW - 20) / art.width, (kCellH - 36) / art.height});
        const double w = art.width * fit, h = art.height * fit;
        const double left = x + (kCellW - w) / 2, top = y + 8 + (kCellH - 36 - h) / 2;
        artwork::setColor(cr, {0.80, 0.82, 0.85});
        cairo_rectangle(cr, left, top, w, h);
        cairo_fill(cr);
        // The shift, the fit and the pen settings left by the artwork must end with this cell, or
        // they would distort the label and the cells after it.
        cairo_save(cr);
        cairo_translate(cr, left, top);
        cairo_scale(cr, fit, fit);
        art.draw(cr, art.width, art.height);
        cairo_restore(cr);
        artwork::setColor(cr, artwork::palette::kInk);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        const std::string label = art.name + "  " + std::to_string(static_cast<int>(art.width)) + "x" +
                                  std::to_string(static_cast<int>(art.height));
        cairo_move_to(cr, x + 6, y + kCellH - 10);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artwork BUNDLE_FOLDER\n");
        return 2;
    }
    const std::filesystem::path bundle = argv[1];
    std::filesystem::create_directories(bundle / "images");
    auto all = artwork::allArtwork();
    // Sorting puts equal names side by side, so comparing neighbours finds every duplicate; it
    // also sets the order of the contact sheet.
    std::sort(all.begin(), all.end(), [](const Artwork& a, const Artwork& b) { return a.name < b.name; });
    // Runs before any image is written, since two artworks of one name would overwrite each
    // other's files.
    for (size_t i = 1; i < all.size(); ++i) {
        if (all[i].name == all[i - 1].name) {
            std::fprintf(stderr, "artwork: %s is drawn twice\n", all[i].name.c_str());
            return 1;
        }
    }
    for (const Artwork& art : all) {
        const auto base = bundle / "images" / art.name;
        // The first failure ends the run, and the images written before it stay in the folder.
        if (!writeImage(art, 1, base.string() + ".png") || !writeImage(art, 2, base.string() + "@2x.png")) {
            std::fprintf(stderr, "artwork: cannot write %s\n", art.name.c_str());
            return 1;
        }
    }
    return writeContactSheet(all, bundle / "artwork-contact-sheet.png") ? 0 : 1;
}
