/*
 * Shows a list of travel times in a table that fills the view. initView builds the table and then
 * asks for the data; the answer goes through setEventEtys, which stores the list and reloads. The
 * table keeps no list handed to it here: its section callback builds the rows from eventEtys_
 * whenever it is called.
 */
#include "events/CrossTimeView.h"

#include "api/GlobalDatas.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/TableView.h"
#include "ui/Inits.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelTableView.h"

#include <string_view>

using namespace platform;

namespace {

void buildCrossTimeView(NibObjects& objects) {
    auto page = std::make_shared<CrossTimeView>();
    page->setFrame(Rect::make(0, 0, 320, 400));
    page->setBackgroundColor(Color{1, 1, 1, 1});
    objects.addTopLevelObject(page);
}

const NibRegistration kCrossTimeViewLayout{CrossTimeView::kClassName, buildCrossTimeView};

std::shared_ptr<TableViewCell> travelTimeCell(const EtyEvent& event) {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "CrossTimeViewCell");
    // The eventId field carries the state word here, and it picks the row's picture.
    if (const char* mark = CrossTimeView::stateImageName(GlobalFunction::getSaveString(event.eventId)))
        cell->imageView().setImage(imageNamed(mark));
    cell->textLabel().setFont(Font::systemFont(20));
    // Zero lines means no limit, so a long text can wrap within the row.
    cell->textLabel().setNumberOfLines(0);
    GlobalFunction::giveValueToLabel(cell->textLabel(), event.content);
    return cell;
}

}  // namespace

std::shared_ptr<CrossTimeView> CrossTimeView::initView() {
    auto page = inits<CrossTimeView>();
    if (!page) return nullptr;
    // The table must exist before the request is made, because setEventEtys reloads it without a
    // null check.
    page->buildTable();
    page->getData();
    return page;
}

// The match is exact: any other text, even one with an extra space, gives null and the row gets no
// picture.
const char* CrossTimeView::stateImageName(const std::string& state) {
    if (state == "畅通") return "crossTime1";
    if (state == "缓慢") return "crossTime2";
    if (state == "拥堵") return "crossTime3";
    return nullptr;
}

void CrossTimeView::buildTable() {
    theTableView = std::make_shared<ZelTableView>(bounds());
    setFullAdjust(*theTableView);
    theTableView->sectionArrays = [this](int) { return makeSectionArray(eventEtys_); };
    theTableView->proccessCellBlock = [](const ZelRowObject& row) -> std::shared_ptr<TableViewCell> {
        // A row object that yields no event gives a null cell instead of being dereferenced.
        const auto event = row.as<EtyEvent>();
        return event ? travelTimeCell(*event) : nullptr;
    };
    theTableView->proccessCellHeightBlock = [](const ZelRowObject&) { return kRowHeight; };
    theTableView->showShape();
    addSubview(theTableView);
}

void CrossTimeView::getData() {
    // The request may outlast the page, so the page is held weakly and a late answer is dropped. A
    // null list is shown as an empty table.
    GlobalDatas::getCrossTime({.completed = [weak = weakOf(*this)](SharedRecordList<EtyEvent> events) {
        if (auto self = weak.lock()) self->setEventEtys(events ? std::move(*events) : EtyEventList{});
    }});
}

void CrossTimeView::setEventEtys(EtyEventList events) {
    // The new list has to be in place before the reload, which reads it through sectionArrays.
    eventEtys_ = std::move(events);
    theTableView->reloadData();
}
