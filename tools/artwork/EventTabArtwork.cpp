// The icons of the events screen's bottom tabs: white line marks on the dark tab strip.
#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

// A loudspeaker with two sound waves: the traffic broadcasts.
void broadcastPath(cairo_t* cr) {
    polyline(cr, {{0.14, 0.4}, {0.3, 0.4}, {0.5, 0.2}, {0.5, 0.8}, {0.3, 0.6}, {0.14, 0.6}});
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.5, 0.16, -M_PI / 4, M_PI / 4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.5, 0.32, -M_PI / 4, M_PI / 4);
}

// A warning triangle with an exclamation mark: sudden events.
void eventPath(cairo_t* cr) {
    polyline(cr, {{0.5, 0.14}, {0.88, 0.84}, {0.12, 0.84}});
    cairo_close_path(cr);
    polyline(cr, {{0.5, 0.38}, {0.5, 0.6}});
    polyline(cr, {{0.5, 0.72}, {0.5, 0.73}});
}

// A traffic cone on its foot with a stripe: planned road works.
void plannedWorksPath(cairo_t* cr) {
    polyline(cr, {{0.44, 0.14}, {0.56, 0.14}, {0.72, 0.78}, {0.28, 0.78}});
    cairo_close_path(cr);
    polyline(cr, {{0.36, 0.48}, {0.64, 0.48}});
    polyline(cr, {{0.14, 0.86}, {0.86, 0.86}});
}

Artwork tabIcon(const char* name, void (*path)(cairo_t*)) {
    return {name, 21, 21, [path](cairo_t* cr, double w, double h) {
                const double side = std::min(w, h);
                cairo_save(cr);
                cairo_scale(cr, side, side);
                path(cr);
                cairo_restore(cr);
                setRoundPen(cr, palette::kWhite, 1.6);
                cairo_stroke(cr);
            }};
}

const ArtworkFamily eventTabs{
    tabIcon("ic_tab_broadcast", broadcastPath),
    tabIcon("ic_tab_event", eventPath),
    tabIcon("ic_tab_planevent", plannedWorksPath),
};

}  // namespace
}  // namespace artwork
