// The slide-in list of the roads that have cameras: the diagrams slide aside under a dimming layer and
// a tap on a road opens its cameras.
#include "api/GlobalDatas.h"
#include "diagrams/CellEtyRoadSearchSelected.h"
#include "diagrams/SimPicDiagramView.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/Inits.h"
#include "ui/ViewCategory.h"
#include "ui/ZelTableView.h"

using namespace platform;

// Makes the dimming layer without adding it to any view yet; the expander set up at the end puts
// it in and takes it out. tbView exists only after this has run, and attachRoads needs it.
void SimPicDiagramView::setUpRoadList() {
    overlayView = std::make_shared<View>(bounds());
    overlayView->setBackgroundColor(Color::fromRGBA255(0, 0, 0, 150));
    // Held weakly, because the screen owns this layer and a strong capture would keep both alive.
    setBackdropTapAction(*overlayView, [weak = weakSelf()] {
        if (auto self = weak.lock()) self->unExpandRoadSelect();
    });

    Rect host = tbRoadView->frame();
    host.origin.x = kRoadListLeft;
    host.size.width = 160;
    tbRoadView->setFrame(host);
    tbRoadView->layer().setBorderColor(Color::fromRGBA255(142, 142, 147));
    tbRoadView->layer().setBorderWidth(1);

    tbView = std::make_shared<ZelTableView>(tbRoadView->bounds());
    tbView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Reads attachRoadsList anew on each call, so attachRoads only has to swap the list and reload
    // the table.
    tbView->sectionArrays = [weak = weakSelf()](int) {
        const auto self = weak.lock();
        return self ? makeSectionArray(*self->attachRoadsList) : nullptr;
    };
    tbView->proccessCellBlock = [](const ZelRowObject& road) -> std::shared_ptr<TableViewCell> {
        auto cell = inits<CellEtyRoadSearchSelected>();
        // A cell that could not be made is replaced by an empty one, so the table still gets a
        // cell for the row.
        if (!cell) return std::make_shared<TableViewCell>();
        cell->setSelectionStyle(TableViewCellSelectionStyle::Gray);
        cell->setAttachObj(road);
        return cell;
    };
    tbView->proccessCellHeightBlock = [](const ZelRowObject&) { return kRoadRowHeight; };
    tbView->proccessClickBlock = [weak = weakSelf()](const ZelRowObject& row) {
        auto self = weak.lock();
        // Passes 0 as the key word type, where a tap on a camera icon passes 1.
        if (auto road = row.as<EtyRoad>(); self && road) self->openRoadCameras(road, 0);
    };
    tbView->showShape();
    tbRoadView->addSubview(tbView);
    setUpRoadListExpander();
}

void SimPicDiagramView::fetchRoads(const std::shared_ptr<SimPicDiagramView>& view) {
    if (!view) return;
    // The answer may come after the screen has gone; it is then dropped.
    GlobalDatas::getAllRoad({.completed = [weak = std::weak_ptr(view)](SharedRecordList<EtyRoad> roads) {
        if (auto self = weak.lock()) self->attachRoads(std::move(roads));
    }});
}

void SimPicDiagramView::attachRoads(std::shared_ptr<EtyRoadList> roads) {
    // Never left null, since the table's section block dereferences it.
    attachRoadsList = roads ? std::move(roads) : std::make_shared<EtyRoadList>();
    tbView->reloadData();
}

void SimPicDiagramView::selectRoadClick() {
    roadListExpander.switchAction();
}

void SimPicDiagramView::expandRoadSelect() {
    roadListExpander.expand();
}

void SimPicDiagramView::unExpandRoadSelect() {
    roadListExpander.unexpand();
}

// The diagrams slide left, uncovering the list on the right, under a dimming layer that a tap closes.
void SimPicDiagramView::setUpRoadListExpander() {
    roadListExpander.animateDuration = float(kSlideSeconds);
    // Starts transparent, so that the slide can fade it in, and lies inside backView, so it moves
    // along with the diagrams.
    roadListExpander.expandInitAction = [this] {
        overlayView->setFrame(bounds());
        overlayView->setAlpha(0);
        backView->addSubview(overlayView);
    };
    // Puts the right edge of backView at kRoadListLeft: a width of 320 gives 160 - 320 = -160, so
    // the layer ends at 160, where the list begins.
    roadListExpander.expandAction = [this] { slideDiagrams(kRoadListLeft - backView->frame().width(), 1); };
    roadListExpander.unexpandAction = [this] { slideDiagrams(0, 0); };
    // Removed only once the slide back is complete, so the dimming can fade out; after that it no
    // longer takes the diagrams' taps.
    roadListExpander.unexpandCompletedAction = [this] { overlayView->removeFromSuperview(); };
}

void SimPicDiagramView::slideDiagrams(double left, double overlayAlpha) {
    Rect frame = backView->frame();
    frame.origin.x = left;
    backView->setFrame(frame);
    overlayView->setAlpha(overlayAlpha);
}
