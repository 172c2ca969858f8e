/*
 * Fills one text view from typing, from dictation while a button is held, or from the address of a
 * located position, and keeps a list of attached photos drawn into a row of slots.
 * buildSharedViews has to run before wireSharedViews and confiPreBtns, which use the views it
 * makes. Picture work goes through GlobalFunction::dispatchAction in two blocks: the first does
 * the slow part, the second changes attachImgList and redraws the slots. Blocks that touch the
 * form later hold it weakly and do nothing once it is gone.
 */
#include "events/ReportFormView.h"

#include "events/DroppedPhotos.h"
#include "events/PressBtn.h"
#include "events/ReportFixRequest.h"
#include "events/ReportPhotos.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "model/GlobalObjEty.h"
#include "platform/core/Json.h"
#include "platform/services/map/GeocodeSearch.h"
#include "platform/services/speech/SpeechRecognizer.h"
#include "platform/ui/application/DesktopInput.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/ButtonCategory.h"
#include "ui/KeyboardRoom.h"
#include "ui/Palette.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/ViewPlacement.h"
#include "ui/WeakOf.h"
#include "ui/ZelCustomActionSheet.h"
#include "ui/ZelPicTakeHelper.h"

using namespace platform;

namespace {

constexpr double kPhotoGap = 10;
constexpr double kOverlaySide = 150;
constexpr double kVoiceCaptionHeight = 14;
constexpr double kVoiceCaptionRise = 6;  // into the voice button's place, under its round face
constexpr const char* kFullStop = "。";

// The words of one raw result: every candidate of every entry, in order.
std::string wordsOfResult(const std::string& raw) {
    std::string words;
    // Text that does not parse gives no words instead of an error. Two entries whose candidates
    // are "a", "b" and then "c" give "abc", with nothing put between them.
    const auto parsed = Json::parse(raw);
    if (!parsed) return words;
    for (const Json& entry : (*parsed)["ws"].items()) {
        for (const Json& candidate : entry["cw"].items()) {
            if (const auto word = candidate["w"].asString()) words += *word;
        }
    }
    return words;
}

// The search goes on from the place just erased, so full stops in a row are all found: "好。。的"
// becomes "好的". The mark takes more than one char, hence the erase by its length.
std::string withoutFullStops(std::string text) {
    for (size_t at = text.find(kFullStop); at != std::string::npos; at = text.find(kFullStop, at))
        text.erase(at, std::char_traits<char>::length(kFullStop));
    return text;
}

// The caption spans the voice button's place and is centred in it, so it stands under the button.
std::shared_ptr<Label> voiceCaption(Rect voiceFrame) {
    auto caption = std::make_shared<Label>(Rect::make(
        voiceFrame.minX(), voiceFrame.maxY() - kVoiceCaptionRise, voiceFrame.width(), kVoiceCaptionHeight));
    caption->setText("按住说话");
    caption->setFont(Font::systemFont(11));
    caption->setTextColor(Palette::hint());
    caption->setTextAlignment(TextAlignment::Center);
    caption->setBackgroundColor(Color::clear());
    // The caption overlaps the lowest 6 points of the voice button's place and is added after it,
    // so it must let touches through to the button.
    caption->setUserInteractionEnabled(false);
    return caption;
}

// The tip is passed in rather than made here because the form keeps it too: normalState and
// releaseState change its words while the overlay is up.
std::shared_ptr<View> makeOverlay(const std::shared_ptr<Label>& tip) {
    auto overlay = std::make_shared<View>(Rect::make(0, 0, kOverlaySide, kOverlaySide));
    overlay->setBackgroundColor(Color{0.08, 0.1, 0.13, 0.82});
    overlay->layer().setCornerRadius(10);
    overlay->setUserInteractionEnabled(false);
    auto microphone = std::make_shared<ImageView>(Rect::make(45, 22, 60, 60));
    microphone->setImage(imageNamed(PressBtn::kImageName));
    microphone->setContentMode(ContentMode::ScaleAspectFit);
    overlay->addSubview(microphone);
    tip->setFrame(Rect::make(6, 100, kOverlaySide - 12, 30));
    tip->setFont(Font::systemFont(13));
    tip->setTextAlignment(TextAlignment::Center);
    tip->setBackgroundColor(Color::clear());
    overlay->addSubview(tip);
    return overlay;
}

}  // namespace

ReportFormView::ReportFormView(Rect frame) : CommonView(frame) {}

ReportFormView::~ReportFormView() = default;

// Layout pieces

void ReportFormView::buildSharedViews(View& photoArea, Rect voiceFrame, Rect locateFrame, View& buttonsParent,
                                      const std::shared_ptr<Label>& voiceTip) {
    // Slots are squares as high as the area. With a height of 80 they start at x = 0, 90 and 180,
    // so the area has to be at least 260 wide to hold all three.
    const double side = photoArea.bounds().size.height;
    // The loop below indexes this array up to kMaxPhotos, so a larger maximum needs another slot
    // member here and in photoSlots().
    std::shared_ptr<ImageView>* slots[] = {&imgV1, &imgV2, &imgV3};
    for (int index = 0; index < ReportPhotos::kMaxPhotos; ++index) {
        auto slot = std::make_shared<ImageView>(Rect::make(index * (side + kPhotoGap), 0, side, side));
        slot->setContentMode(ContentMode::ScaleAspectFill);
        slot->setClipsToBounds(true);
        slot->layer().setCornerRadius(4);
        slot->layer().setBorderWidth(1);
        slot->layer().setBorderColor(GlobalFunction::getColorFromR(200, 210, 220));
        photoArea.addSubview(slot);
        *slots[index] = std::move(slot);
    }
    preBtnContainer = std::make_shared<View>(voiceFrame);
    buttonsParent.addSubview(preBtnContainer);
    buttonsParent.addSubview(voiceCaption(voiceFrame));
    btnMapLocate = std::make_shared<Button>(locateFrame);
    btnMapLocate->setImage(imageNamed("reportLocate"), ControlStateNormal);
    buttonsParent.addSubview(btnMapLocate);
    // The overlay is only built here; start() puts it on the form and removeOverlay() takes it off
    // again.
    speakOverLayView = makeOverlay(voiceTip);
}

void ReportFormView::wireSharedViews() {
    const auto weak = weakOf(*this);
    setClickAction(*btnMapLocate, [weak] {
        if (const auto self = weak.lock()) self->mapClick();
    });
    int index = 0;
    for (ImageView* slot : photoSlots()) {
        // The index is copied into each block at its own turn, so the increment below does not
        // alter blocks already set.
        setTapActionDirect(*slot, [weak, index] {
            if (const auto self = weak.lock()) self->showImgTakeWithIndx(index);
        });
        ++index;
    }
    // The answer tells whether the files were taken: false when the form is gone or the list is
    // empty.
    setDroppedFilesTaker(*this, [weak](const std::vector<std::filesystem::path>& files) {
        const auto self = weak.lock();
        return self && self->attachDroppedPhotos(files);
    });
    // Sets the opening state: with no photo attached, the first slot shows the add image and the
    // others are hidden.
    checkImageState();
}

std::vector<ImageView*> ReportFormView::photoSlots() const {
    return {imgV1.get(), imgV2.get(), imgV3.get()};
}

// Dictation

void ReportFormView::confiPreBtns() {
    speechRecognizer = std::make_unique<SpeechRecognizer>(this);
    speechRecognizer->setParameter("iat", SpeechRecognizer::kDomain);
    speechRecognizer->setParameter("json", SpeechRecognizer::kResultType);
    preBtn = PressBtn::initView();
    if (!preBtn) return;
    addSubviewAtCenter(*preBtnContainer, preBtn);
    const auto weak = weakOf(*this);
    // Turns a member function without arguments into a block that locks the form first. The two
    // blocks that end a press pass an argument to pressEnded, so they are written out.
    const auto withSelf = [weak](void (ReportFormView::*action)()) {
        return [weak, action] {
            if (const auto self = weak.lock()) (self.get()->*action)();
        };
    };
    preBtn->ClickIn = withSelf(&ReportFormView::start);
    preBtn->ClickOut = [weak] {
        if (const auto self = weak.lock()) self->pressEnded(true);
    };
    preBtn->ClickCancel = [weak] {
        if (const auto self = weak.lock()) self->pressEnded(false);
    };
    preBtn->stateChangeIn = withSelf(&ReportFormView::normalState);
    preBtn->stateChangeOut = withSelf(&ReportFormView::releaseState);
}

// The words are emptied and the flag is set before listening begins. Otherwise this press would
// continue the previous one's words, or onResults would drop its results after a cancelled press.
void ReportFormView::start() {
    normalState();
    soundWord.clear();
    markVioceWork = true;
    speechRecognizer->startListening();
    addSubviewAtCenter(*this, speakOverLayView);
    setTop(*speakOverLayView, top(*speakOverLayView) - float(kOverlayLift));
}

void ReportFormView::pressEnded(bool send) {
    // Set before the recogniser is stopped, so results that arrive from then on are already judged
    // by how the press ended.
    markVioceWork = send;
    end();
    removeOverlay();
}

void ReportFormView::end() {
    speechRecognizer->stopListening();
}

// Reached from pressEnded and also from onResults, so the overlay may already be off the form when
// this runs.
void ReportFormView::removeOverlay() {
    speakOverLayView->removeFromSuperview();
    ProgressHUD::dismiss();
}

void ReportFormView::normalState() {
    voiceTipLabel().setTextColor(Color{1, 1, 1, 1});
    voiceTipLabel().setText(kHoldTip);
}

void ReportFormView::releaseState() {
    voiceTipLabel().setTextColor(GlobalFunction::getColorFromR(255, 150, 40));
    voiceTipLabel().setText(kReleaseTip);
}

// Each raw result is read on its own and the words joined, so several results in one delivery, or
// several deliveries in one press, all reach the text view.
void ReportFormView::onResults(SpeechRecognizer& recognizer, const Json& results, bool isLast) {
    // A delivery marked as last is skipped whole, words included, and after a cancelled press
    // nothing reaches the text view.
    if (isLast || !markVioceWork) return;
    removeOverlay();
    // The first element is an object whose keys are the raw results, each a JSON text of its own;
    // the values are not used.
    for (const auto& [raw, confidence] : results[size_t(0)].members()) {
        soundWord += wordsOfResult(raw);
        // The first result ends listening, even if the button is still held.
        recognizer.stopListening();
    }
    // This replaces the whole content of the text view, typed text included, with all words of the
    // press so far. soundWord itself keeps its full stops, as only the copy is stripped.
    showPlaceText(withoutFullStops(soundWord));
}

void ReportFormView::showPlaceText(const std::string& text) {
    placeTextView().setText(text);
    // Checked here so that the hint also follows text set by code, without counting on
    // textViewDidChange.
    checkTextState();
}

// Locating

void ReportFormView::mapClick() {
    // While a fix is awaited, further taps do nothing. Both blocks below reset the pointer, which
    // makes the button work again after a fix as well as after a failure.
    if (currentLocateSevice) return;
    const auto weak = weakOf(*this);
    currentLocateSevice = std::make_unique<ReportFixRequest>(
        [weak](const UserLocation& location) {
            const auto self = weak.lock();
            if (!self) return;
            self->locateButtonFixed(location);
            self->currentLocateSevice.reset();
            const auto search = GeocodeSearch::create();
            search->setDelegate(std::weak_ptr<ReportFormView>(self));
            search->reverseGeoCode({location.coordinate()});
        },
        [weak] {
            const auto self = weak.lock();
            if (!self) return;
            self->currentLocateSevice.reset();
            showLocateFailed();
        });
    currentLocateSevice->start();
}

void ReportFormView::showLocateFailed() {
    EtyModal::proccessQueryWithAlertContent(ReportFixRequest::kFailedText);
}

void ReportFormView::onGetReverseGeoCodeResult(GeocodeSearch&, const ReverseGeocodeResult& result,
                                               SearchErrorCode code) {
    ProgressHUD::dismiss();
    // A failed lookup leaves the text as it was, although locateButtonFixed has already been given
    // the position.
    if (code == SearchErrorCode::NoError) showPlaceText(result.address);
}

// Photos

void ReportFormView::checkImageState() {
    // With one photo attached, slot 0 shows it, slot 1 shows the add image and slot 2 is hidden
    // and emptied. Once every slot is filled no index equals the count, so the add image is gone.
    const size_t attached = attachImgList.size();
    size_t index = 0;
    for (ImageView* slot : photoSlots()) {
        slot->setHidden(index > attached);
        if (index < attached)
            slot->setImage(attachImgList[index]);
        else
            slot->setImage(index == attached ? imageNamed(kAddPhotoImage) : nullptr);
        ++index;
    }
}

void ReportFormView::showImgTakeWithIndx(int index) {
    GlobalFunction::hideKeyBoard();
    if (index < 0) return;
    // A slot without a photo goes straight to the source chooser with -1, which means append,
    // whichever empty slot was tapped.
    if (size_t(index) >= attachImgList.size()) return beginTakePicWithIndx(-1);
    auto sheet = std::make_shared<ZelCustomActionSheet>(std::vector<std::string>{"重新选择", "取消图片"},
                                                        "返回", "选择");
    sheet->setConfirmBlock([weak = weakOf(*this), index](const std::string& row) {
        const auto self = weak.lock();
        if (!self) return;
        if (row == "重新选择") return self->beginTakePicWithIndx(index);
        // The list may have become shorter while the sheet was open, so the index is checked again
        // before erasing. Later photos then move down: without photo 0, photo 1 takes slot 0.
        if (size_t(index) >= self->attachImgList.size()) return;
        self->attachImgList.erase(self->attachImgList.begin() + index);
        self->checkImageState();
    });
    sheet->showInView(*this);
}

// The index is only carried along to the picker here; it is compared with the list when the
// picture arrives.
void ReportFormView::beginTakePicWithIndx(int index) {
    auto sheet = std::make_shared<ZelCustomActionSheet>(std::vector<std::string>{"拍照", "从相册导入"},
                                                        "返回", "选择");
    sheet->setConfirmBlock([weak = weakOf(*this), index](const std::string& row) {
        if (const auto self = weak.lock())
            self->showPicker(
                row == "拍照" ? ZelPicTakeHelper::kSourceCamera : ZelPicTakeHelper::kSourcePhotoLibrary,
                index);
    });
    sheet->showInView(*this);
}

void ReportFormView::showPicker(std::int64_t source, int index) {
    auto helper = std::make_shared<ZelPicTakeHelper>(GlobalObjEty::sharedNaviController());
    helper->setSourceType(source);
    helper->setAllowsEditing(true);
    const auto weak = weakOf(*this);
    helper->setImgTakeBlock([weak, index](std::shared_ptr<Image> picture) {
        if (const auto self = weak.lock()) self->attachPickedImage(std::move(picture), index);
    });
    // Files dropped on the picker take the same path as files dropped on the form, but keep the
    // index of the photo they are to replace.
    helper->setFilesDropBlock([weak, index](const std::vector<std::filesystem::path>& files) {
        const auto self = weak.lock();
        return self && self->attachDroppedPhotos(files, index);
    });
    helper->show();
}

// Only as many files are read as there is room for; a full form reads none and names them all.
bool ReportFormView::attachDroppedPhotos(const std::vector<std::filesystem::path>& files, int index) {
    if (files.empty()) return false;
    GlobalFunction::hideKeyBoard();
    const bool replaces = index >= 0 && size_t(index) < attachImgList.size();
    // Replacing frees one place: with two of three photos attached, index 0 gives 3 - 2 + 1 = 2,
    // and index -1 gives 1. The subtraction is unsigned, so the list must never hold more than
    // kMaxPhotos.
    const size_t room = size_t(ReportPhotos::kMaxPhotos) - attachImgList.size() + (replaces ? 1 : 0);
    // Shared by both blocks: the first reads the files into it, the second places what was read.
    auto dropped = std::make_shared<DroppedPhotos>(files);
    GlobalFunction::dispatchAction([dropped, room] { dropped->read(room); },
                                   [weak = weakOf(*this), dropped, index] {
                                       if (const auto self = weak.lock())
                                           self->placeDroppedPhotos(*dropped, index);
                                   });
    // True means the files were accepted for reading; whether they are pictures is only known
    // later.
    return true;
}

// Slots may have filled while the files were read: a photo that no longer fits is named with the rest.
void ReportFormView::placeDroppedPhotos(DroppedPhotos& dropped, int index) {
    const std::string leftOver = dropped.placeInto(attachImgList, index);
    checkImageState();
    if (!leftOver.empty()) EtyModal::proccessQueryWithAlertContent(leftOver);
}

void ReportFormView::attachPickedImage(std::shared_ptr<Image> picture, int index) {
    if (!picture) return;
    // Carries the result from the first block to the second. It stays null when no limited picture
    // comes out, and then nothing is attached.
    auto kept = std::make_shared<std::shared_ptr<Image>>();
    GlobalFunction::dispatchAction(
        [picture = std::move(picture), kept] { *kept = ReportPhotos::limited(picture); },
        [weak = weakOf(*this), kept, index] {
            const auto self = weak.lock();
            if (!self || !*kept) return;
            auto& photos = self->attachImgList;
            // The index is judged against the list as it is now. If photo 2 was to be replaced but
            // only two photos are left, the picture is appended; if the list has filled up
            // meanwhile, an appended picture is dropped without a message.
            if (index >= 0 && size_t(index) < photos.size())
                photos[size_t(index)] = *kept;
            else if (photos.size() < size_t(ReportPhotos::kMaxPhotos))
                photos.push_back(*kept);
            self->checkImageState();
        });
}

// Encodes on the calling thread and so holds it up until done; getImgStringThen does the same work
// in the background.
std::string ReportFormView::getImgString() const {
    return ReportPhotos::uploadText(attachImgList);
}

void ReportFormView::getImgStringThen(std::function<void(std::string)> then) const {
    auto text = std::make_shared<std::string>();
    GlobalFunction::dispatchAction(
        [text, photos = attachImgList] { *text = ReportPhotos::uploadText(photos); },
        [text, then = std::move(then)] { then(std::move(*text)); });
}

// Text view

void ReportFormView::checkTextState() {
    placeHintLabel().setHidden(!placeTextView().text().empty());
}

void ReportFormView::changeTop(float top) {
    GlobalFunction::proccessAnimation(
        [weak = weakOf(*this), top = formTopForEditing(top)] {
            if (const auto self = weak.lock()) setTop(*self, top);
        },
        float(kMoveDuration));
}

bool ReportFormView::textViewShouldChangeTextInRange(TextView& view, TextRange,
                                                     const std::string& replacement) {
    // Only a replacement that is exactly one line break ends editing; longer text with line breaks
    // inside it is inserted as it is.
    if (replacement != "\n") return true;
    view.resignFirstResponder();
    return false;
}

void ReportFormView::textViewDidChange(TextView&) {
    checkTextState();
}
