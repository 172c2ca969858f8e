// The events screen's pictures: the sound toggle on the bar, the category flags of the broadcast rows,
// the kind icons of the event rows and the category badges of the rolling ticker.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <cmath>

namespace artwork {
namespace {

// A loudspeaker in a unit box: its box and cone.
void speakerPath(cairo_t* cr) {
    polyline(cr, {{0.12, 0.38}, {0.28, 0.38}, {0.5, 0.18}, {0.5, 0.82}, {0.28, 0.62}, {0.12, 0.62}});
    cairo_close_path(cr);
}

// The sound toggle: on the bar's glass, a speaker with waves (sound can be turned on) or crossed out
// (reading, and a tap turns it off).
Artwork soundButton(const char* name, bool crossed) {
    return {name, 44, 44, [crossed](cairo_t* cr, double w, double h) {
                setColor(cr, palette::kGlass);
                roundedRect(cr, 6, 6, w - 12, h - 12, 5);
                cairo_fill(cr);
                cairo_save(cr);
                cairo_translate(cr, 10, 10);
                cairo_scale(cr, w - 20, h - 20);
                speakerPath(cr);
                if (crossed) {
                    polyline(cr, {{0.64, 0.36}, {0.9, 0.64}});
                    polyline(cr, {{0.9, 0.36}, {0.64, 0.64}});
                } else {
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, 0.5, 0.5, 0.18, -M_PI / 4, M_PI / 4);
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, 0.5, 0.5, 0.34, -M_PI / 4, M_PI / 4);
                }
                cairo_restore(cr);
                setRoundPen(cr, palette::kWhite, 2);
                cairo_stroke(cr);
            }};
}

// A pennant on its pole in the category's traffic colour.
Artwork categoryFlag(const char* name, Rgb colour) {
    return {name, 22, 22, [colour](cairo_t* cr, double w, double h) {
                ringedDisc(cr, w / 2, h / 2, w / 2 - 1, colour, palette::kWhite, 1.2);
                cairo_save(cr);
                cairo_scale(cr, w, h);
                polyline(cr, {{0.36, 0.24}, {0.36, 0.78}});
                cairo_restore(cr);
                setRoundPen(cr, palette::kWhite, 1.6);
                cairo_stroke(cr);
                cairo_save(cr);
                cairo_scale(cr, w, h);
                polyline(cr, {{0.38, 0.24}, {0.72, 0.36}, {0.38, 0.5}});
                cairo_close_path(cr);
                cairo_restore(cr);
                setColor(cr, palette::kWhite);
                cairo_fill(cr);
            }};
}

// A kind icon of the event rows: a white mark on a rounded square of the kind's colour.
Artwork kindIcon(const char* name, Rgb colour, void (*mark)(cairo_t*)) {
    return {name, 22, 22, [colour, mark](cairo_t* cr, double w, double h) {
                setColor(cr, colour);
                roundedRect(cr, 1, 1, w - 2, h - 2, 4);
                cairo_fill(cr);
                cairo_save(cr);
                cairo_translate(cr, 3, 3);
                cairo_scale(cr, w - 6, h - 6);
                mark(cr);
                cairo_restore(cr);
                setRoundPen(cr, palette::kWhite, 1.6);
                cairo_stroke(cr);
            }};
}

// An exclamation mark: something happened.
void exclamationMark(cairo_t* cr) {
    polyline(cr, {{0.5, 0.18}, {0.5, 0.6}});
    polyline(cr, {{0.5, 0.8}, {0.5, 0.81}});
}

// A barrier of road works on its two feet.
void barrierMark(cairo_t* cr) {
    polyline(cr, {{0.14, 0.3}, {0.86, 0.3}, {0.86, 0.56}, {0.14, 0.56}});
    cairo_close_path(cr);
    polyline(cr, {{0.3, 0.3}, {0.44, 0.56}});
    polyline(cr, {{0.56, 0.3}, {0.7, 0.56}});
    polyline(cr, {{0.26, 0.56}, {0.26, 0.86}});
    polyline(cr, {{0.74, 0.56}, {0.74, 0.86}});
}

// The ticker's category badge that stands before a message's first line.
Artwork categoryBadge(const char* name, const char* word, Rgb colour) {
    return {name, 59.4, 16.2, [word, colour](cairo_t* cr, double w, double h) {
                setColor(cr, colour);
                roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
                cairo_fill(cr);
                drawCentredText(cr, word, "WenQuanYi Micro Hei Bold 11px", w / 2, h / 2, palette::kWhite,
                                TextAnchor::Middle);
            }};
}

const ArtworkFamily eventArtwork{
    soundButton("HomeSoundOn", false),
    soundButton("HomeSoundOff", true),
    categoryFlag("newEventBroadFlag1", palette::kSmooth),
    categoryFlag("newEventBroadFlag2", palette::kSlow),
    categoryFlag("newEventBroadFlag3", palette::kJam),
    kindIcon("ic_traffic_event", palette::kJam, exclamationMark),
    kindIcon("ic_traffic_plan", palette::kSlow, barrierMark),
    categoryBadge("newCrossTime1", "畅通路段", palette::kSmooth),
    categoryBadge("newCrossTime2", "缓慢路段", palette::kSlow),
    categoryBadge("newCrossTime3", "突发事件", palette::kJam),
};

}  // namespace
}  // namespace artwork
