/*
 * Builds the plain broadcast row, a text label above a time label, both starting 15 points from
 * the left. inits returns the row with no broadcast in it, so the caller fills both labels.
 */
#include "events/NewEventBroadViewCell2.h"

#include "events/BroadcastRowStyle.h"
#include "events/EventRowParts.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Label.h"
#include "ui/Inits.h"

using namespace platform;

namespace {

void buildNewEventBroadViewCell2(NibObjects& objects) {
    constexpr double height = NewEventBroadViewCell2::kHeight;
    auto cell = std::make_shared<NewEventBroadViewCell2>();
    cell->contentLb =
        EventRowParts::label(Rect::make(15, 8, BroadcastRowStyle::kPlainTextWidth, 20),
                             Font::systemFont(BroadcastRowStyle::kFontSize), EventRowParts::kInk);
    // No limit on lines, so the label can hold the whole text once it is made taller than 20
    // points.
    cell->contentLb->setNumberOfLines(0);
    cell->lbTime = EventRowParts::timeLabel(15, height);
    EventRowParts::fillRow(*cell, {cell->contentLb, cell->lbTime}, height);
    objects.addTopLevelObject(cell);
}

const NibRegistration kNewEventBroadViewCell2Layout{NewEventBroadViewCell2::kClassName,
                                                    buildNewEventBroadViewCell2};

}  // namespace

std::shared_ptr<NewEventBroadViewCell2> NewEventBroadViewCell2::inits() {
    // The leading :: picks the free template; without it the name would resolve to this class's
    // own inits, which is no template.
    return ::inits<NewEventBroadViewCell2>();
}
