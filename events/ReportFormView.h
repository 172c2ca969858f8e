#pragma once
#include "platform/services/map/GeocodeSearchDelegate.h"
#include "platform/services/speech/SpeechRecognizerDelegate.h"
#include "platform/ui/controls/TextViewDelegate.h"
#include "ui/CommonView.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class ImageView;
class Label;
class SpeechRecognizer;
class TextView;
class UserLocation;
}  // namespace platform
class DroppedPhotos;
class PressBtn;
class ReportFixRequest;

// What the two report forms share: a text view filled by typing, by press-and-hold dictation or by the
// locate button's address, its hint label, and three photo slots. A form builds the views in its layout
// and names its text view, hint and voice tip through the three accessors.
class ReportFormView : public CommonView,
                       public platform::SpeechRecognizerDelegate,
                       public platform::TextViewDelegate,
                       public platform::GeocodeSearchDelegate {
public:
    static constexpr double kMoveDuration = 0.3;  // the form's shift while a field is edited
    static constexpr double kOverlayLift = 30;    // the dictation overlay sits this far above the middle
    static constexpr const char* kAddPhotoImage = "reportImgDef";
    static constexpr const char* kHoldTip = "手指上滑，取消发送";
    static constexpr const char* kReleaseTip = "松开手指，取消发送";

    explicit ReportFormView(platform::Rect frame);
    ~ReportFormView() override;

    // Dictation.
    void confiPreBtns();
    void start();
    void end();
    void normalState();
    void releaseState();

    // The locate button: one fix, its address into the text view.
    void mapClick();

    // Photos.
    void checkImageState();
    void showImgTakeWithIndx(int index);
    void beginTakePicWithIndx(int index);
    // A picked picture, limited in size off the main thread, appended (index -1) or put in place of
    // photo `index`; a pick without a picture attaches nothing.
    void attachPickedImage(std::shared_ptr<platform::Image> picture, int index);
    // Photo files dropped on the form, or on the chooser it showed for photo `index` (-1 appends), read
    // off the main thread: the first in place of that photo, the others into the free slots in order;
    // the files left over, for want of a slot or for being no pictures, are named in one message.
    bool attachDroppedPhotos(const std::vector<std::filesystem::path>& files, int index = -1);
    std::string getImgString() const;
    // The upload text of the photos attached now, encoded off the main thread and handed to `then` on
    // it (whether or not the form is still there).
    void getImgStringThen(std::function<void(std::string)> then) const;

    // The hint shows exactly while the text view is empty.
    void checkTextState();
    // Animates the form's own top edge to `top`, which makes room for the on-screen keyboard; without
    // one up the form stays at 0.
    virtual void changeTop(float top);

    std::unique_ptr<platform::SpeechRecognizer> speechRecognizer;
    std::shared_ptr<platform::View> preBtnContainer;
    std::shared_ptr<PressBtn> preBtn;
    std::shared_ptr<platform::View> speakOverLayView;
    std::string soundWord;       // the words heard since the current press began
    bool markVioceWork = false;  // how the current press ended: send (also while held) or cancelled
    std::shared_ptr<platform::Button> btnMapLocate;
    std::unique_ptr<ReportFixRequest> currentLocateSevice;  // while the locate button waits for its fix
    std::shared_ptr<platform::ImageView> imgV1;
    std::shared_ptr<platform::ImageView> imgV2;
    std::shared_ptr<platform::ImageView> imgV3;
    std::vector<std::shared_ptr<platform::Image>> attachImgList;

    // Builds the photo slots, the voice button's place with its caption under it, the locate button and
    // the dictation overlay (holding the voice tip) into the form's layout: the slots in a row inside
    // `photoArea`, the buttons at the given frames in `buttonsParent`.
    void buildSharedViews(platform::View& photoArea, platform::Rect voiceFrame, platform::Rect locateFrame,
                          platform::View& buttonsParent, const std::shared_ptr<platform::Label>& voiceTip);

    // The recogniser's results: the words of each raw result go into the text view.
    void onResults(platform::SpeechRecognizer&, const platform::Json& results, bool isLast) override;

    // What the form says when a fix does not come.
    static void showLocateFailed();

protected:
    virtual platform::TextView& placeTextView() const = 0;
    virtual platform::Label& placeHintLabel() const = 0;
    virtual platform::Label& voiceTipLabel() const = 0;
    // The locate button's fix, before its address is looked up.
    virtual void locateButtonFixed(const platform::UserLocation&) {}

    // Wires the shared views' taps; part of each form's set-up.
    void wireSharedViews();

    // The text view rules: Return ends editing and inserts nothing; every edit re-checks the hint.
    bool textViewShouldChangeTextInRange(platform::TextView&, platform::TextRange,
                                         const std::string& replacement) override;
    void textViewDidChange(platform::TextView&) override;

    void onGetReverseGeoCodeResult(platform::GeocodeSearch&, const platform::ReverseGeocodeResult&,
                                   platform::SearchErrorCode) override;

private:
    std::vector<platform::ImageView*> photoSlots() const;
    // The system's picker from `source`, its picture, or the files dropped on it, for photo `index` (-1
    // appends).
    void showPicker(std::int64_t source, int index);
    void placeDroppedPhotos(DroppedPhotos& dropped, int index);
    void pressEnded(bool send);
    void removeOverlay();
    void showPlaceText(const std::string& text);
};
