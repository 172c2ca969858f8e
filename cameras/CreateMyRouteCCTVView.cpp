/*
 * Lets the user fill numbered slots with camera pictures for a route. The user first ticks roads
 * in a chooser; after that a paged strip shows the cameras of one source, attachRoad, and a tap on
 * an empty slot flies the current picture into it. Confirming the chooser, tapping a road in the
 * side panel and pulling the strip past an end all lead to getData, whose reply runs through
 * setCctvEtys and fillData to setSelectedIndex. idArray gathers the chosen cameras in the order
 * they were added, until reListIdArray sorts them by slot.
 */
#include "cameras/CreateMyRouteCCTVView.h"

#include "api/GlobalDatas.h"
#include "cameras/CellEtyMyRouteSearch.h"
#include "cameras/PictureStrip.h"
#include "cameras/createMyRouteSelectCell.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controller/ActionSheet.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/ButtonCategory.h"
#include "ui/CustomImageView.h"
#include "ui/Inits.h"
#include "ui/Palette.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "ui/ZelTableView.h"

#include <algorithm>
#include <charconv>

using namespace platform;

namespace {

constexpr double kArrowTurned =
    3.141492653589793;  // just short of a half turn, so it turns back the same way
constexpr double kStripTop = 44;
constexpr double kStripHeight = 245;
constexpr double kSlotWidth = 70;
constexpr double kSlotHeight = 54;
// A slot plus a gap of 8 points each way; four columns from x 8 come to 8 + 4 * 78 = 320, the full
// width.
constexpr double kSlotPitchX = 78;
constexpr double kSlotPitchY = 62;
constexpr double kChooserRowHeight = 44;
// Lower edge of the second row of slots, 4 + 62 + 54 = 120, so it holds for two rows of four.
constexpr double kSlotsBottom = 4 + kSlotPitchY + kSlotHeight;
constexpr double kHintHeight = 20;

const Color kPickerBack = Color::fromRGBA255(38, 42, 48);
const Color kPage = Palette::pageGround();

std::shared_ptr<Label> makeLabel(Rect frame, Font font, Color colour) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    return label;
}

void buildSlots(CreateMyRouteCCTVView& picker, double height) {
    picker.slotsView = std::make_shared<View>(
        Rect::make(0, CreateMyRouteCCTVView::kSlotsTop, 320, height - CreateMyRouteCCTVView::kSlotsTop));
    // Grows with the picker, and layoutSubviews shares out the height gained below the slots.
    picker.slotsView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    picker.backView->addSubview(picker.slotsView);
    for (int i = 0; i < CreateMyRouteCCTVView::kSlotCount; ++i) {
        // Index 5 is column 1 of row 1, so it lands at x 8 + 78 = 86 and y 4 + 62 = 66.
        const Rect frame =
            Rect::make(8 + (i % 4) * kSlotPitchX, 4 + (i / 4) * kSlotPitchY, kSlotWidth, kSlotHeight);
        auto slot = std::make_shared<CustomImageView>(frame, i + 1);
        slot->setContentMode(ContentMode::ScaleAspectFill);
        // Aspect fill lets a picture reach beyond the slot, so the overhang has to be clipped.
        slot->setClipsToBounds(true);
        picker.slotsView->addSubview(slot);
        picker.imgv[size_t(i)] = slot;
    }
    picker.slotsHint =
        makeLabel(Rect::make(10, kSlotsBottom, 300, kHintHeight), Font::systemFont(13), Color::white(0.6, 1));
    picker.slotsHint->setTextAlignment(TextAlignment::Center);
    picker.slotsHint->setText("点击空位放入当前照片，点击已放入的照片可移除");
    picker.slotsView->addSubview(picker.slotsHint);
}

// The chooser covers the picker until the user confirms the roads.
void buildChooser(CreateMyRouteCCTVView& picker, double height) {
    picker.tbChoosenRoadTBView = std::make_shared<View>(Rect::make(0, 0, 320, height));
    picker.tbChoosenRoadTBView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    picker.tbChoosenRoadTBView->setBackgroundColor(kPage);
    auto heading = makeLabel(Rect::make(12, 0, 296, 36), Font::systemFont(15), Color::white(0.3, 1));
    heading->setText("选择路线经过的道路");
    picker.tbChoosenRoadTBView->addSubview(heading);
    // The 96 points are the heading's 36 and 60 for the button: at height 416 the list spans 36 to
    // 356 and the button 366 to 406. On a taller screen the list takes the extra height and the
    // button keeps its distance from the bottom.
    picker.tbChoosenRoadTBContainerV = std::make_shared<View>(Rect::make(10, 36, 300, height - 96));
    picker.tbChoosenRoadTBContainerV->setAutoresizingMask(AutoresizingFlexibleHeight);
    picker.tbChoosenRoadTBView->addSubview(picker.tbChoosenRoadTBContainerV);
    picker.btnChooseConfirmRoad = std::make_shared<Button>(Rect::make(20, height - 50, 280, 40));
    picker.btnChooseConfirmRoad->setAutoresizingMask(AutoresizingFlexibleTopMargin);
    picker.btnChooseConfirmRoad->setTitle("确定");
    picker.btnChooseConfirmRoad->setTitleFont(Font::boldSystemFont(17));
    picker.btnChooseConfirmRoad->setTitleColor(Color{1, 1, 1, 1});
    GlobalFunction::proccessLayerBorder(*picker.btnChooseConfirmRoad, Color::fromRGBA255(0, 118, 191),
                                        Color::fromRGBA255(0, 96, 160), 1, 5);
    picker.tbChoosenRoadTBView->addSubview(picker.btnChooseConfirmRoad);
    picker.actChooseMutiRoad = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    picker.actChooseMutiRoad->setCenter({160, height / 2});
    picker.actChooseMutiRoad->setAutoresizingMask(AutoresizingFlexibleTopMargin |
                                                  AutoresizingFlexibleBottomMargin);
    // Added after the container, so the spinner stays above the table that configerateChooser
    // later puts in there.
    picker.tbChoosenRoadTBView->addSubview(picker.actChooseMutiRoad);
    picker.addSubview(picker.tbChoosenRoadTBView);
}

void buildCreateMyRouteCCTVView(NibObjects& objects) {
    constexpr double kHeight = 416;
    auto picker = std::make_shared<CreateMyRouteCCTVView>();
    picker->setFrame(Rect::make(0, 0, 320, kHeight));
    picker->setBackgroundColor(Color{1, 1, 1, 1});

    picker->tbRoadView = std::make_shared<View>(Rect::make(0, 0, 320, kHeight));
    picker->tbRoadView->setAutoresizingMask(AutoresizingFlexibleHeight);
    picker->tbRoadView->setBackgroundColor(Color{1, 1, 1, 1});
    picker->addSubview(picker->tbRoadView);

    picker->backView = std::make_shared<View>(Rect::make(0, 0, 320, kHeight));
    picker->backView->setAutoresizingMask(AutoresizingFlexibleHeight);
    picker->backView->setBackgroundColor(kPickerBack);
    picker->addSubview(picker->backView);
    picker->lbcctvName =
        makeLabel(Rect::make(10, 0, 264, kStripTop), Font::boldSystemFont(15), Color{1, 1, 1, 1});
    picker->lbcctvName->setAdjustsFontSizeToFitWidth(true);
    picker->lbcctvName->setMinimumScaleFactor(0.7);
    picker->backView->addSubview(picker->lbcctvName);
    picker->topScroll = std::make_shared<ScrollView>(Rect::make(0, kStripTop, 320, kStripHeight));
    picker->topScroll->setPagingEnabled(true);
    picker->topScroll->setShowsHorizontalScrollIndicator(false);
    // Keeps the strip draggable with one picture or none; without it such a road could not be
    // pulled past its end to change road.
    picker->topScroll->setAlwaysBounceHorizontal(true);
    picker->topScroll->setBackgroundColor(Color{0, 0, 0, 1});
    picker->backView->addSubview(picker->topScroll);
    buildSlots(*picker, kHeight);

    picker->expanderContainer =
        std::make_shared<View>(Rect::make(CreateMyRouteCCTVView::kTabLeftClosed, 2, 40, 40));
    picker->expanderContainer->setBackgroundColor(Color::fromRGBA255(0, 118, 191));
    picker->expanderImageV = std::make_shared<ImageView>(Rect::make(8, 8, 24, 24));
    picker->expanderImageV->setImage(imageNamed("MyRouteExpanderArrow"));
    picker->expanderContainer->addSubview(picker->expanderImageV);
    // The tab is a child of the picker and not of backView, so it stays reachable when the content
    // slides away, and confiRoadPanel has to move it on its own.
    picker->addSubview(picker->expanderContainer);

    buildChooser(*picker, kHeight);
    objects.addTopLevelObject(picker);
}

const NibRegistration kCreateMyRouteCCTVViewLayout{CreateMyRouteCCTVView::kClassName,
                                                   buildCreateMyRouteCCTVView};

// Reads the leading digits: "12" gives 12 and "3a" gives 3. Missing text, text that does not start
// with a number and a value too large for int all give 0, because from_chars then leaves number
// untouched.
int countOf(const std::optional<std::string>& text) {
    int number = 0;
    if (text) std::from_chars(text->data(), text->data() + text->size(), number);
    return number;
}

}  // namespace

void CreateMyRouteCCTVView::awakeFromNib() {
    View::awakeFromNib();
    confiRoadPanel();
    configerateUI();
    // The panel lies behind the main content, on the right half it uncovers when it slides away.
    insertSubviewBelow(tbRoadView, backView.get());
    // Narrowed before configerateRoadList runs, because the table there takes its size from these
    // bounds.
    tbRoadView->setFrame(Rect::make(kPanelWidth, 0, kPanelWidth, height(*tbRoadView)));
    tbRoadView->layer().setBorderWidth(1);
    tbRoadView->layer().setBorderColor(Color::white(0.6, 1));
    configerateRoadList();
}

// On a tall screen the slots leave room below them for a word on how they work.
void CreateMyRouteCCTVView::layoutSubviews() {
    View::layoutSubviews();
    const double room = height(*slotsView) - kSlotsBottom;
    // With slotsView 200 high, room is 200 - 120 = 80 and the hint sits at 120 + (80 - 20) / 2 =
    // 150. Below 40 points of room it is hidden.
    slotsHint->setHidden(room < 2 * kHintHeight);
    setTop(*slotsHint, float(kSlotsBottom + (room - kHintHeight) / 2));
}

void CreateMyRouteCCTVView::configerateUI() {
    GlobalFunction::proccessLayerBorder(*expanderContainer, expanderContainer->backgroundColor(),
                                        Color{1, 1, 1, 1}, 1, 2);
    // The tap actions here hold the picker weakly: it owns the views that keep them, and a strong
    // reference would close a cycle that never frees it.
    setTapActionDirect(*expanderContainer, [weak = weakOf(*this)] {
        if (auto self = weak.lock()) self->selectRoadClick();
    });
    // -1 means that no camera is selected.
    currentSelectedIndex = -1;
    for (int i = 0; i < kSlotCount; ++i) {
        imgv[size_t(i)]->setNumberLabel(i + 1);
        configerateCustomImageViewBlock(*imgv[size_t(i)]);
    }
    idArray.clear();
    strip = std::make_shared<PictureStrip>(topScroll);
    // The picker follows the strip's drags itself (pulling past an end changes road), so it takes the
    // delegate and tells the strip when it rests.
    topScroll->setDelegate(this);

    // Only prepared here. The road panel's actions put it on backView when the panel opens and
    // take it off after it has closed; a tap on it closes the panel.
    overlayView = std::make_shared<View>(Rect::make(0, 0, 320, 568));
    GlobalFunction::proccessLayerBorder(*overlayView, GlobalFunction::getColorFromR(0, 0, 0, 150),
                                        Color::clear(), 0, 0);
    setBackdropTapAction(*overlayView, [weak = weakOf(*this)] {
        if (auto self = weak.lock()) self->unExpandRoadSelect();
    });
    setSwipeRightAction(*overlayView, [weak = weakOf(*this)](GestureRecognizer*) {
        if (auto self = weak.lock()) self->swipeRight();
    });

    configerateChooser();
    setClickAction(*btnChooseConfirmRoad, [weak = weakOf(*this)] {
        if (auto self = weak.lock()) self->confiMutiRoadAction();
    });
    // Comes after configerateChooser, because the reply reloads the chooser's table.
    getMutiRoadDatas();
    bringSubviewToFront(tbChoosenRoadTBView.get());
    tbChoosenRoadTBContainerV->setBackgroundColor(Color::clear());
    tbChoosenRoadTBContainerV->layer().setBorderWidth(1);
    tbChoosenRoadTBContainerV->layer().setBorderColor(Color::white(0.8, 1));
}

// Sets up the table in which roads are ticked. The ticks live in chooselist and not in the cells,
// so a reload redraws them from that list and a rebuilt cell shows the right state.
void CreateMyRouteCCTVView::configerateChooser() {
    tbChooseMutiRoads = std::make_shared<ZelTableView>(tbChoosenRoadTBContainerV->bounds());
    adjustAddSubView(*tbChoosenRoadTBContainerV, tbChooseMutiRoads);
    const auto weak = weakOf(*this);
    tbChooseMutiRoads->sectionArrays = [weak](int) {
        const auto self = weak.lock();
        return self ? makeSectionArray(self->totalChooseRoads) : nullptr;
    };
    tbChooseMutiRoads->proccessCellHeightBlock = [](const ZelRowObject&) { return kChooserRowHeight; };
    tbChooseMutiRoads->proccessCellBlock = [weak](const ZelRowObject& row) -> std::shared_ptr<TableViewCell> {
        const auto road = row.as<EtyRoad>();
        auto cell = createMyRouteSelectCell::initWithEty(road ? *road : EtyRoad{});
        auto self = weak.lock();
        // Compares pointers, not names or IDs. This works because the rows and chooselist share
        // the road objects held in totalChooseRoads.
        if (self && std::ranges::find(self->chooselist, road) != self->chooselist.end())
            cell->confiSelectState();
        return cell;
    };
    tbChooseMutiRoads->proccessClickBlock = [weak](const ZelRowObject& row) {
        if (auto self = weak.lock()) self->toggleChosen(row.as<EtyRoad>());
    };
    tbChooseMutiRoads->showShape();
}

// The first tap adds the road at the end, a second one takes it out, so chooselist keeps the order
// of tapping. That is the order in which getData passes the roads on.
void CreateMyRouteCCTVView::toggleChosen(const std::shared_ptr<EtyRoad>& road) {
    if (!road) return;
    const auto found = std::ranges::find(chooselist, road);
    if (found == chooselist.end())
        chooselist.push_back(road);
    else
        chooselist.erase(found);
    tbChooseMutiRoads->reloadData();
}

// Sets up the side panel's table over attachRoadList. A tapped row goes to changeRoad, which
// reloads the table so that the mark moves to the new source.
void CreateMyRouteCCTVView::configerateRoadList() {
    tbRoad = std::make_shared<ZelTableView>(tbRoadView->bounds());
    tbRoad->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    tbRoadView->addSubview(tbRoad);
    const auto weak = weakOf(*this);
    tbRoad->sectionArrays = [weak](int) {
        const auto self = weak.lock();
        return self ? makeSectionArray(self->attachRoadList) : nullptr;
    };
    tbRoad->proccessCellHeightBlock = [](const ZelRowObject&) { return CellEtyMyRouteSearch::kRowHeight; };
    tbRoad->proccessCellBlock = [weak](const ZelRowObject& row) -> std::shared_ptr<TableViewCell> {
        auto cell = inits<CellEtyMyRouteSearch>();
        const auto road = row.as<EtyRoad>();
        auto self = weak.lock();
        if (self && road && self->attachRoad) {
            // The favourites row is matched by its ID, the others by name. The row for the chosen
            // roads is thus marked too, since attachRoad then carries that row's own name.
            const bool isFavourites = road->roadID == EtyRoad::kNearbyRowID;
            cell->setIsSelectedState(isFavourites ? self->attachRoad->roadID == EtyRoad::kNearbyRowID
                                                  : GlobalFunction::checkSaveIsEqualToString(
                                                        road->roadName, self->attachRoad->roadName));
        }
        // Must follow setIsSelectedState, because fillData reads the flag when it draws the mark.
        cell->setAttachObj(row);
        return cell;
    };
    tbRoad->proccessClickBlock = [weak](const ZelRowObject& row) {
        auto self = weak.lock();
        if (self && row.as<EtyRoad>()) self->changeRoad(row.as<EtyRoad>());
    };
    tbRoad->showShape();
}

// Loads the roads for both tables. A reply without a list leaves them as they are; the spinner is
// stopped in the separate finally callback, so the early return above it does not leave it
// turning.
void CreateMyRouteCCTVView::getMutiRoadDatas() {
    actChooseMutiRoad->startAnimating();
    const auto weak = weakOf(*this);
    GlobalDatas::getAllRoad({.completed =
                                 [weak](SharedRecordList<EtyRoad> roads) {
                                     auto self = weak.lock();
                                     if (!self || !roads) return;
                                     self->totalChooseRoads = *roads;
                                     // The chooser gets the plain roads, while the panel gets the
                                     // same objects with the row for the chosen roads in front.
                                     self->setRoads(self->handleArray(*roads));
                                     self->tbChooseMutiRoads->reloadData();
                                 },
                             .finally =
                                 [weak] {
                                     if (auto self = weak.lock()) self->actChooseMutiRoad->stopAnimating();
                                 }});
}

// Needs tbRoad, which configerateRoadList creates as the last step of awakeFromNib.
void CreateMyRouteCCTVView::setRoads(EtyRoadList roads) {
    attachRoadList = std::move(roads);
    tbRoad->reloadData();
}

// Besides building the list, this makes its first row the current source. Three roads give four
// rows, with the chosen roads at index 0. attachRoad holds the very pointer stored in the list,
// which is what lets sourceIndex find it.
EtyRoadList CreateMyRouteCCTVView::handleArray(const EtyRoadList& roads) {
    auto picked = EtyRoad::createNew("选定");
    picked->roadID = EtyRoad::kPickedRowID;
    attachRoad = picked;
    EtyRoadList list{picked};
    list.insert(list.end(), roads.begin(), roads.end());
    return list;
}

void CreateMyRouteCCTVView::confiMutiRoadAction() {
    // An empty choice keeps the chooser open, since the request by road list would have no roads
    // to ask for.
    if (chooselist.empty()) {
        GlobalFunction::alertDirect("请选择至少一条路");
        return;
    }
    if (selectMutiRoadsBlock) selectMutiRoadsBlock();
    tbChoosenRoadTBView->removeFromSuperview();
    // attachRoad is still the row set by handleArray at this point, so the first load asks for the
    // cameras of the ticked roads.
    getData();
}

// Loads the cameras of attachRoad. Each call takes a new number from sourceGeneration_, and a
// reply carrying an older number is dropped, so a slow answer for a road the user has left cannot
// replace the pictures of the current one.
void CreateMyRouteCCTVView::getData() {
    // Lets fillData select index 0 again; if 0 were still stored, setSelectedIndex would return at
    // once and the name would stay blank.
    currentSelectedIndex = -1;
    ProgressHUD::showWithStatus("正在获取数据", ProgressHUDMask::Black);
    const int generation = ++sourceGeneration_;
    const auto weak = weakOf(*this);
    ListCallbacks<EtyCCTV> callbacks{.completed =
                                         [weak, generation](SharedRecordList<EtyCCTV> cameras) {
                                             auto self = weak.lock();
                                             if (self && generation == self->sourceGeneration_)
                                                 self->setCctvEtys(cameras ? *cameras : EtyCCTVList{});
                                         },
                                     .finally =
                                         [weak, generation] {
                                             ProgressHUD::dismiss();
                                             auto self = weak.lock();
                                             if (self && generation == self->sourceGeneration_)
                                                 self->markScrolling = false;
                                         }};
    // The two special row IDs choose the favourites or the ticked roads; any other ID, or none,
    // asks for the cameras of attachRoad itself.
    const std::optional<std::string> source = attachRoad ? attachRoad->roadID : std::nullopt;
    if (source == EtyRoad::kNearbyRowID)
        GlobalDatas::fetchCCTVLiked(std::move(callbacks));
    else if (source == EtyRoad::kPickedRowID)
        GlobalDatas::getCCTVByRoadList(chooselist, std::move(callbacks));
    else
        GlobalDatas::getCCTVByRoad(attachRoad, std::move(callbacks));
}

void CreateMyRouteCCTVView::setCctvEtys(EtyCCTVList cameras) {
    cctvEtys = std::move(cameras);
    fillData();
}

void CreateMyRouteCCTVView::clearPre() {
    strip->clear();
}

void CreateMyRouteCCTVView::fillData() {
    // Cleared first, so that an empty list leaves neither a name nor a current camera, and
    // slotTapped then ignores taps on empty slots.
    currentSelectedEty = nullptr;
    lbcctvName->setText("");
    std::vector<PictureTileGrid::Tile> pictures;
    pictures.reserve(cctvEtys.size());
    // A null camera still gets a tile, which keeps tile numbers equal to the indexes of cctvEtys.
    for (const auto& camera : cctvEtys)
        pictures.push_back({std::nullopt, camera ? camera->cctvURL : std::nullopt});
    strip->layOut(pictures);
    setSelectedIndex(0);
}

void CreateMyRouteCCTVView::setSelectedIndex(int index) {
    // Repeats and indexes outside the list change nothing; with no cameras even 0 is refused and
    // the selection stays at -1.
    if (index == currentSelectedIndex || index < 0 || size_t(index) >= cctvEtys.size()) return;
    currentSelectedIndex = index;
    currentSelectedEty = cctvEtys[size_t(index)];
    const std::string road = currentSelectedEty ? currentSelectedEty->roadName.value_or("") : "";
    const std::string name = currentSelectedEty ? currentSelectedEty->cctvName.value_or("") : "";
    lbcctvName->setText(road + "（" + name + "）");
    // Each picture is one page wide, so index 2 on a strip 320 wide stands at offset 640.
    topScroll->setContentOffset({index * width(*topScroll), 0});
    strip->rest();
}

void CreateMyRouteCCTVView::scrollViewDidEndDragging(ScrollView& scroll, bool willDecelerate) {
    // Without deceleration no later end event follows, so the strip rests now. Otherwise
    // scrollViewDidEndDecelerating reports it, once the offset has settled on a page.
    if (!willDecelerate) stripRested(scroll);
}

void CreateMyRouteCCTVView::scrollViewDidEndDecelerating(ScrollView& scroll) {
    stripRested(scroll);
}

void CreateMyRouteCCTVView::stripRested(const ScrollView& scroll) {
    // The cast cuts off the fraction: offset 640 at width 320 gives 2, and a small pull to -30
    // gives 0 and not -1.
    setSelectedIndex(int(float(scroll.contentOffset().x) / width(scroll)));
    // Called here as well, because setSelectedIndex returns before its own call when the page has
    // not changed.
    strip->rest();
    markScrolling = false;
}

void CreateMyRouteCCTVView::scrollViewDidScroll(ScrollView& scroll) {
    // Once a road change has cleared markScrolling, further movement of the same drag is not taken
    // as another pull.
    if (markScrolling) pulledPastAnEnd(scroll.contentOffset().x);
}

// Position of the source in the panel's list, found by pointer. It is empty without a source or
// when attachRoad is an object from outside the list, and pulling then changes nothing.
std::optional<size_t> CreateMyRouteCCTVView::sourceIndex() const {
    const auto found = std::ranges::find(attachRoadList, attachRoad);
    if (!attachRoad || found == attachRoadList.end()) return std::nullopt;
    return size_t(found - attachRoadList.begin());
}

// Pulled more than a twelfth of a page past the last picture: the next road of the panel; before the
// first: the previous road, when it has cameras.
void CreateMyRouteCCTVView::pulledPastAnEnd(double offsetX) {
    const double w = width(*topScroll);
    const double margin = w / 12;
    // With 3 tiles 320 wide the margin is 26.7, so the next road comes beyond 2 * 320 + 26.7 =
    // 666.7 and the previous one below -26.7. With no tiles the forward limit drops to 26.7 - 320
    // = -293.3, so a strip at offset 0 already counts as past its end.
    const double n = double(strip->tileCount());
    const auto index = sourceIndex();
    if (!index) return;
    if (offsetX > margin + (n - 1) * w && *index + 1 < attachRoadList.size()) {
        logMessage("targetIndx:" + std::to_string(*index + 1));
        // Cleared before changeRoad, so that scroll events arriving while the new road loads do
        // not skip on to the one after it.
        markScrolling = false;
        changeRoad(attachRoadList[*index + 1]);
    } else if (offsetX<-margin&& * index> 0) {
        logMessage("targetIndx:" + std::to_string(*index - 1));
        const auto& previous = attachRoadList[*index - 1];
        // A missing or unreadable count reads as 0, and the strip then stays on the present road.
        if (countOf(previous->cctvNum) != 0) {
            markScrolling = false;
            changeRoad(previous);
        }
    }
}

// attachRoad is set before the two calls that read it: getData picks the request by it and the
// table marks its row. chooselist is left alone, so going back to the row of chosen roads loads
// the same roads again.
void CreateMyRouteCCTVView::changeRoad(std::shared_ptr<EtyRoad> road) {
    unExpandRoadSelect();
    attachRoad = std::move(road);
    getData();
    tbRoad->reloadData();
}

void CreateMyRouteCCTVView::selectRoadClick() {
    roadPanel->switchAction();
}

void CreateMyRouteCCTVView::expandRoadSelect() {
    roadPanel->expand();
}

void CreateMyRouteCCTVView::unExpandRoadSelect() {
    roadPanel->unexpand();
}

// The main content slides out to the left under a dark cover and uncovers the road panel; the tab's
// arrow turns with it.
void CreateMyRouteCCTVView::confiRoadPanel() {
    roadPanel = std::make_unique<ZelExpanderHelper>();
    roadPanel->animateDuration = float(kPanelSeconds);
    const auto slide = [this](bool open) {
        expanderImageV->setTransform(open ? AffineTransform::makeRotation(kArrowTurned)
                                          : AffineTransform::identity());
        setLeft(*expanderContainer, open ? kTabLeftOpen : kTabLeftClosed);
        // Open, the right edge of backView stands at kPanelWidth, which is where the road panel
        // begins.
        setLeft(*backView, open ? -(width(*backView) - kPanelWidth) : 0);
    };
    // As a child of backView the cover slides along with it. It is taken off only in the completed
    // step, so the content stays dark while it moves back.
    roadPanel->expandInitAction = [this] { backView->addSubview(overlayView); };
    roadPanel->expandAction = [slide] { slide(true); };
    roadPanel->unexpandAction = [slide] { slide(false); };
    roadPanel->unexpandCompletedAction = [this] { overlayView->removeFromSuperview(); };
}

void CreateMyRouteCCTVView::configerateCustomImageViewBlock(CustomImageView& slot) {
    slot.setUserInteractionEnabled(true);
    // The slot keeps this block, so it refers to itself weakly too; a strong reference would keep
    // the slot alive for good.
    slot.setClickBlock([weak = weakOf(*this), slotWeak = weakOf(slot)] {
        auto self = weak.lock();
        auto tapped = slotWeak.lock();
        if (self && tapped) self->slotTapped(*tapped);
    });
}

// A filled slot offers removal. An empty one takes the current camera, provided its picture is
// there, it is in no other slot yet and no flight is under way.
void CreateMyRouteCCTVView::slotTapped(CustomImageView& slot) {
    if (!slot.isEmpty()) {
        askToRemove(slot);
        return;
    }
    if (!currentSelectedEty || currentSelectedIndex < 0) return;
    if (!strip->pictureOf(currentSelectedIndex)) return;
    if (checkIDIsExist(currentSelectedEty->cctvID)) {
        EtyModal::proccessQueryWithAlertContent("该监控照片点已添加");
        return;
    }
    // One imageView member serves the flight, and a second flight would replace it before the
    // first has landed.
    if (isAnimating) return;
    flyIntoSlot(slot);
}

void CreateMyRouteCCTVView::flyIntoSlot(CustomImageView& slot) {
    imageView = std::make_shared<ImageView>(Rect::make(0, kStripTop, 320, kStripHeight));
    imageView->setContentMode(ContentMode::ScaleAspectFit);
    imageView->setImage(strip->pictureOf(currentSelectedIndex));
    addSubview(imageView);
    isAnimating = true;
    // The slot's frame is relative to slotsView, which starts kSlotsTop down, while the flying
    // picture is a child of the picker. Only y needs the shift, since slotsView starts at x 0.
    const Rect target = Rect::make(left(slot), top(slot) + kSlotsTop, width(slot), height(slot));
    // The camera is captured at the start, so the one that lands is the one tapped, even if the
    // strip moves on during the flight. It enters idArray only on landing.
    ViewAnimation::animate(
        kFlightSeconds, 0, AnimationOptionCurveEaseInOut, [this, target] { imageView->setFrame(target); },
        [weak = weakOf(*this), slotWeak = weakOf(slot), camera = currentSelectedEty](bool) {
            auto self = weak.lock();
            if (!self) return;
            self->isAnimating = false;
            if (auto landed = slotWeak.lock()) {
                self->setCustomImageView(*landed, self->imageView->image(), camera);
            }
            // Done even when the slot is gone, so the flying picture does not stay on the screen.
            self->imageView->removeFromSuperview();
            self->imageView = nullptr;
        });
}

// Puts a picture into a slot and records its camera. The camera must not be null, and this method
// does not look for duplicates; slotTapped does that before the flight.
void CreateMyRouteCCTVView::setCustomImageView(CustomImageView& slot, std::shared_ptr<const Image> image,
                                               const std::shared_ptr<EtyCCTV>& camera) {
    slot.setImage(std::move(image));
    slot.setImageID(camera->cctvID.value_or(""));
    slot.setImageName(camera->cctvName.value_or(""));
    slot.setBackHidden(true);
    idArray.push_back(camera);
}

void CreateMyRouteCCTVView::askToRemove(CustomImageView& slot) {
    auto sheet = std::make_shared<ActionSheet>("删除", "取消", slot.imageName(), std::vector<std::string>{});
    sheet->onClicked = [weak = weakOf(*this), slotWeak = weakOf(slot)](ActionSheet& shown, int index) {
        auto self = weak.lock();
        auto chosen = slotWeak.lock();
        // Only the delete button removes the camera; any other index leaves the slot as it was.
        if (self && chosen && index == shown.destructiveButtonIndex()) self->removeCameraOfSlot(*chosen);
    };
    sheet->showInView(this);
}

void CreateMyRouteCCTVView::removeCameraOfSlot(CustomImageView& slot) {
    // Looked up before the slot's ID is blanked below, as that ID is the link to the entry in
    // idArray.
    const int index = checkIndexIDIsExist(slot.imageID());
    // With no match the index is -1 and nothing is erased, but the slot is still emptied.
    if (index >= 0) idArray.erase(idArray.begin() + index);
    slot.setImage(nullptr);
    slot.setImageID("");
    slot.setImageName("");
    slot.setBackHidden(false);
}

bool CreateMyRouteCCTVView::checkIDIsExist(const std::optional<std::string>& cctvID) const {
    return checkIndexIDIsExist(cctvID) >= 0;
}

// Gives the index of the first camera with this ID, or -1. Null entries are passed over.
int CreateMyRouteCCTVView::checkIndexIDIsExist(const std::optional<std::string>& cctvID) const {
    for (size_t i = 0; i < idArray.size(); ++i) {
        if (idArray[i] && idArray[i]->cctvID == cctvID) return int(i);
    }
    return -1;
}

// Puts idArray into slot order and writes each slot number into routeSeq. If A was added first
// into slot 3 and B then into slot 1, the list [A, B] becomes [B, A] with numbers 1 and 3; empty
// slots leave gaps in the numbers. A camera that no filled slot refers to drops out.
void CreateMyRouteCCTVView::reListIdArray() {
    EtyCCTVList ordered;
    for (int i = 0; i < kSlotCount; ++i) {
        const auto& slot = *imgv[size_t(i)];
        for (const auto& camera : idArray) {
            if (camera && !slot.isEmpty() && camera->cctvID == slot.imageID()) {
                // Written into the shared camera object, so other holders of that object see the
                // new number too.
                camera->routeSeq = std::to_string(i + 1);
                ordered.push_back(camera);
            }
        }
    }
    idArray = std::move(ordered);
}

// A camera whose picture never came keeps its slot with the error picture, so saving keeps it.
void CreateMyRouteCCTVView::setInitCustomImg(const std::vector<std::shared_ptr<const Image>>& images) {
    // Only for changing an existing route; a new one starts with empty slots.
    if (!isModify_ || !attachMyRoute_ || !attachMyRoute_->myRouteCCTVEtys) return;
    const EtyCCTVList& cameras = *attachMyRoute_->myRouteCCTVEtys;
    for (size_t i = 0; i < cameras.size(); ++i) {
        // routeSeq counts from 1, so "3" fills imgv[2]. A null camera or a missing number gives 0
        // and is passed over.
        const int slot = cameras[i] ? countOf(cameras[i]->routeSeq) : 0;
        // A slot already filled is kept, so of two cameras with the same number the first one
        // stays.
        if (slot < 1 || slot > kSlotCount || !imgv[size_t(slot - 1)]->isEmpty()) continue;
        // images runs parallel to cameras and may be shorter or hold nulls; both cases fall back
        // to the error picture.
        const auto image = i < images.size() && images[i] ? images[i] : EtyModal::getErrImg();
        setCustomImageView(*imgv[size_t(slot - 1)], image, cameras[i]);
    }
}
