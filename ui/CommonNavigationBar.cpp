/*
 * Paints the bar's background from a named image, drawing nothing when the lookup yields none.
 */
#include "ui/CommonNavigationBar.h"

#include "platform/ui/draw/ImageDrawing.h"
#include "platform/ui/draw/ImageNamed.h"

void CommonNavigationBar::drawBackground(cairo_t* context, const platform::Rect& rect) const {
    if (const auto image = platform::imageNamed("NaviBar3")) platform::drawImage(context, *image, rect);
}
