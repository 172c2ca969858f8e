/*
 * Paints the phone's status bar with cairo and tells how long its clock text stays current.
 * drawStatusBar lays out the dots, the time and the battery from one bar rectangle and picks one
 * ink from the bar's style, which each helper sets as the source itself. The text and
 * secondsUntilStatusBarClockTurns read the same run loop clock, so a redraw after that wait shows
 * the next minute.
 */
#include "platform/ui/draw/StatusBarDrawing.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/draw/ClipArea.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/view/StatusBar.h"

#include <cairo.h>

#include <cmath>

namespace platform {

namespace {

constexpr double kSignalDots = 5;
constexpr double kBatteryWidth = 24;
constexpr double kBatteryHeight = 10;
constexpr double kBatteryCharge = 0.8;

void drawSignal(cairo_t* context, const Rect& bar, Color ink) {
    cairo_set_source_rgba(context, ink.red, ink.green, ink.blue, ink.alpha);
    // Centres fall at x = 9, 16, 23, 30 and 37; a radius of 2.6 leaves 1.8 between neighbours.
    for (int dot = 0; dot < kSignalDots; ++dot) {
        cairo_arc(context, 9 + dot * 7, bar.midY(), 2.6, 0, 2 * 3.14159265358979);
        cairo_fill(context);
    }
}

void drawBattery(cairo_t* context, const Rect& bar, Color ink) {
    const Rect body = Rect::make(bar.maxX() - kBatteryWidth - 9, bar.midY() - kBatteryHeight / 2,
                                 kBatteryWidth, kBatteryHeight);
    cairo_set_source_rgba(context, ink.red, ink.green, ink.blue, ink.alpha);
    cairo_set_line_width(context, 1);
    // A stroke straddles its path, so the half-point inset keeps the one-point line inside the
    // body.
    cairo_rectangle(context, body.minX() + 0.5, body.minY() + 0.5, body.width() - 1, body.height() - 1);
    cairo_stroke(context);
    cairo_rectangle(context, body.maxX(), body.midY() - 2, 2, 4);
    // The charge is (24 - 4) * 0.8 = 16 points wide, starting one point clear of the outline.
    cairo_rectangle(context, body.minX() + 2, body.minY() + 2, (body.width() - 4) * kBatteryCharge,
                    body.height() - 4);
    cairo_fill(context);
}

}  // namespace

void drawStatusBar(cairo_t* context) {
    const Rect bar = StatusBar::frame();
    if (bar.isEmpty() || !showsInClip(context, bar)) return;
    const bool opaque = StatusBar::style() == StatusBarStyle::BlackOpaque;
    const Color ink = StatusBar::style() == StatusBarStyle::Default ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
    // Other styles paint no background, leaving what is already drawn visible behind the ink.
    if (opaque) {
        cairo_set_source_rgb(context, 0, 0, 0);
        cairo_rectangle(context, bar.minX(), bar.minY(), bar.width(), bar.height());
        cairo_fill(context);
    }
    drawSignal(context, bar, ink);
    const std::string time = formatDate(RunLoop::main().currentDate(), "HH:mm", TimeZone::device());
    const TextBlock clock{time, Font::boldSystemFont(12), {bar.width(), bar.height()}};
    const double textHeight = layOutText(clock).size.height;
    drawText(context, clock, TextAlignment::Center, {bar.minX(), bar.midY() - textHeight / 2}, ink);
    drawBattery(context, bar, ink);
}

double secondsUntilStatusBarClockTurns() {
    constexpr double kMinute = 60;  // every zone the clock is shown in is whole minutes off UTC
    // 125 seconds gives 60 - 5 = 55; exactly on a minute gives 60, not 0.
    return kMinute - std::fmod(RunLoop::main().currentDate().secondsSince1970, kMinute);
}

}  // namespace platform
