// What both report forms share: dictation on the press-and-hold button, the locate button, the three
// photo slots and the photos' size, orientation and upload text.
#include "events/PressBtn.h"
#include "events/ReportFixRequest.h"
#include "events/ReportPhotos.h"
#include "platform/core/Base64.h"
#include "platform/services/speech/SpeechRecognizer.h"
#include "tests/events/ReportScreenFixture.h"
#include "tests/support/CameraPhoto.h"
#include "tests/support/Contrast.h"

#include <algorithm>

using platform::Json;
using platform::SpeechRecognizer;
using reporttest::kNamedPlace;

namespace {

// Runs the traffic form through simulated touches, direct calls of its recognizer callback and
// photos taken from the chooser or handed straight to it, then reads the results from the form's
// own fields. SetUp opens the report screen first, because trafficForm() and voiceButton() reach
// through the screen opened last. Work that finishes later on the main thread is waited for before
// it is checked, and the dictation helpers keep the order press, move, hear, lift.
class ReportMechanicsTest : public reporttest::ReportScreenTest {
protected:
    void SetUp() override {
        ReportScreenTest::SetUp();
        openReports();
    }
    PressBtn& voiceButton() const { return *trafficForm().preBtn; }
    // The button's top edge and a point well above it, on the screen.
    platform::Point inside() const { return testsupport::centreOnScreen(voiceButton()); }
    // Screen y grows downwards, so this lies 60 points above the button's centre, far enough for
    // the form to treat a release there as a cancel.
    platform::Point above() const { return {inside().x, inside().y - 60}; }

    // One press: the words are heard while it is held, at the finger's last place.
    void dictate(const std::string& words, std::vector<platform::Point> path) {
        pressOn(voiceButton());
        for (const platform::Point& step : path) moveFinger(step);
        // Looked up only after the press, which is what starts the listening. A failed assertion
        // here leaves dictate() alone, not the calling test, and the finger stays down.
        SpeechRecognizer* recognizer = SpeechRecognizer::listening();
        ASSERT_NE(recognizer, nullptr);
        EXPECT_TRUE(recognizer->hear(words));
        liftFinger(path.empty() ? inside() : path.back());
    }
    // Mimics one delivery of the engine: an array with a single object whose keys are the result
    // texts, so several words become several keys of that object.
    static Json resultsOf(std::vector<std::string> words) {
        Json keys = Json::object();
        for (const std::string& word : words) keys.set(SpeechRecognizer::resultText(word, false), 100);
        return Json::array({keys});
    }
    platform::Label& voiceTip() const { return *trafficForm().lbTip; }
};

}  // namespace

TEST_F(ReportMechanicsTest, ADictatedSentenceReplacesTheTextWithoutFullStops) {
    ItemReportNewView& form = trafficForm();
    form.tf->setText("旧的描述");
    pressOn(voiceButton());
    EXPECT_EQ(form.speakOverLayView->superview(), &form);
    EXPECT_EQ(voiceTip().text(), ReportFormView::kHoldTip);
    ASSERT_TRUE(SpeechRecognizer::listening());
    // The heard sentence ends in "。", which must be gone from the field, as must the old
    // description.
    SpeechRecognizer::listening()->hear("前方拥堵。");
    liftFinger(inside());
    EXPECT_EQ(form.tf->text(), "前方拥堵");
    EXPECT_TRUE(form.lbTipTf->isHidden());
    EXPECT_EQ(form.speakOverLayView->superview(), nullptr);
    EXPECT_EQ(SpeechRecognizer::listening(), nullptr);
}

TEST_F(ReportMechanicsTest, ReleasingAboveTheButtonDropsTheWordsAndComingBackKeepsThem) {
    ItemReportNewView& form = trafficForm();
    form.tf->setText("原文");
    pressOn(voiceButton());
    moveFinger(above());
    EXPECT_EQ(voiceTip().text(), ReportFormView::kReleaseTip);
    EXPECT_NE(voiceTip().textColor(), (platform::Color{1, 1, 1, 1}));
    liftFinger(above());
    // The engine's result may still come after the press was cancelled; it is dropped.
    form.onResults(*form.speechRecognizer, resultsOf({"不要"}), false);
    EXPECT_EQ(form.tf->text(), "原文");
    EXPECT_EQ(form.speakOverLayView->superview(), nullptr);

    // The finger leaves and returns before the words are heard, and dictate() lifts at the last
    // point of the path, so this press counts as released on the button.
    dictate("事故", {above(), inside()});
    EXPECT_EQ(voiceTip().text(), ReportFormView::kHoldTip);
    EXPECT_EQ(voiceTip().textColor(), (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(form.tf->text(), "事故");
    dictate("再说一次", {});  // a plain press after a cancelled one sends again
    EXPECT_EQ(form.tf->text(), "再说一次");
}

// Every raw result of a press counts, whether it came in one delivery or in several; a delivery
// flagged last adds nothing.
TEST_F(ReportMechanicsTest, EveryResultOfAPressIsReadAndTheLastFlaggedOneIgnored) {
    ReportFormView& form = trafficForm();
    // start() and end() bracket a press without any touch. Results delivered between them add up:
    // "前方" and "拥堵" in one delivery, then "请绕行" appended to both.
    form.start();
    form.onResults(*form.speechRecognizer, resultsOf({"前方", "拥堵"}), false);
    EXPECT_EQ(trafficForm().tf->text(), "前方拥堵");
    form.onResults(*form.speechRecognizer, resultsOf({"请绕行"}), false);
    EXPECT_EQ(trafficForm().tf->text(), "前方拥堵请绕行");
    form.onResults(*form.speechRecognizer, resultsOf({"最后"}), true);
    EXPECT_EQ(trafficForm().tf->text(), "前方拥堵请绕行");
    // A key that cannot be parsed as a result must leave the words gathered so far untouched.
    form.onResults(*form.speechRecognizer, Json::array({Json::object({{"not json", 1}})}), false);
    EXPECT_EQ(trafficForm().tf->text(), "前方拥堵请绕行");
    form.end();
}

TEST_F(ReportMechanicsTest, PhotoSlotsAddRemoveAndReplaceInPlace) {
    ItemReportNewView& form = trafficForm();
    // The three photos share a size, so the shade keeps them apart: photoFile() writes it into the
    // name as 10, 50 and 90, and equal shades would overwrite one file.
    pickPhoto(form, *form.imgV1, photoFile(800, 600, 0.1));
    pickPhoto(form, *form.imgV2, photoFile(800, 600, 0.5));
    EXPECT_EQ(form.imgV2->image(), form.attachImgList[1]);
    EXPECT_EQ(form.imgV3->image(), platform::imageNamed("reportImgDef"));
    pickPhoto(form, *form.imgV3, photoFile(800, 600, 0.9));
    for (auto* slot : {form.imgV1.get(), form.imgV2.get(), form.imgV3.get()}) {
        EXPECT_FALSE(slot->isHidden());
        EXPECT_NE(slot->image(), platform::imageNamed("reportImgDef"));
    }
    const std::string text = form.getImgString();
    // Three photo texts are joined by two separators. The count is reliable because ';' is not in
    // the Base64 alphabet.
    EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 2);

    // Holding the image pointers lets the later checks prove that the neighbours are the very same
    // objects, not merely similar pictures.
    const auto first = form.attachImgList[0], third = form.attachImgList[2];
    pickPhoto(form, *form.imgV2, photoFile(300, 300, 0.3), "重新选择");
    ASSERT_EQ(form.attachImgList.size(), 3u);
    EXPECT_EQ(form.attachImgList[0], first);
    EXPECT_EQ(form.attachImgList[2], third);

    // Taken before the removal, since the list closes up: first, second, third becomes second,
    // third, and slot 1 then shows what slot 2 held.
    const auto second = form.attachImgList[1];
    ASSERT_TRUE(tap(*form.imgV1));
    rest();
    tapText("取消图片");
    rest();
    ASSERT_EQ(form.attachImgList.size(), 2u);
    EXPECT_EQ(form.imgV1->image(), second);
    EXPECT_EQ(form.imgV3->image(), platform::imageNamed("reportImgDef"));

    // With only the third photo left, slot 1 shows it, slot 2 becomes the one empty slot on offer,
    // and slot 3 is hidden with its image cleared.
    ASSERT_TRUE(tap(*form.imgV1));
    rest();
    tapText("取消图片");
    rest();
    ASSERT_EQ(form.attachImgList.size(), 1u);
    EXPECT_EQ(form.imgV1->image(), third);
    EXPECT_EQ(form.imgV2->image(), platform::imageNamed("reportImgDef"));
    EXPECT_TRUE(form.imgV3->isHidden());
    EXPECT_EQ(form.imgV3->image(), nullptr);
}

// The empty slot's caption, in the lower part of its picture, is read easily on the slot's white.
TEST_F(ReportMechanicsTest, TheEmptySlotsCaptionStandsOutFromItsWhite) {
    const auto slot = platform::imageNamed("reportImgDef");
    ASSERT_NE(slot, nullptr);
    int darkest = 255;
    // Scans the middle half of the width between three and four fifths of the height; in a picture
    // 100 high that is rows 60 to 79. Starting from 255 means a band without a caption counts as
    // white and fails the contrast check.
    for (int y = slot->height() * 3 / 5; y < slot->height() * 4 / 5; ++y)
        for (int x = slot->width() / 4; x < slot->width() * 3 / 4; ++x)
            darkest = std::min(darkest, int((slot->pixel(x, y) >> 8) & 0xFF));
    EXPECT_GE(testsupport::contrastRatio(platform::Color::white(darkest / 255.0, 1), {1, 1, 1, 1}), 4.5);
}

TEST_F(ReportMechanicsTest, PhotosAreKeptAtFourHundredAndUploadedAsJpegTexts) {
    struct Case {
        int width, height, keptWidth, keptHeight;
    };
    // The longer side is brought down to 400 in proportion: 1200 x 3000 shrinks by 400/3000 to 160
    // x 400. A photo already within 400, such as 300 x 200, is not enlarged.
    const Case cases[] = {{800, 600, 400, 300}, {300, 200, 300, 200}, {1200, 3000, 160, 400}};
    ItemReportNewView& form = trafficForm();
    for (const Case& c : cases) {
        // Starting each case empty also keeps getImgString() to a single photo; with a separator
        // in it, the text would not decode as one Base64 value.
        form.attachImgList.clear();
        const auto bytes = sampleserver::PictureCanvas(c.width, c.height, {0.2, 0.6, 0.4}).jpeg();
        // Index -1 adds the photo instead of replacing one. The form may attach it after this call
        // returns, hence the wait.
        form.attachPickedImage(platform::Image::decode(bytes), -1);
        ASSERT_TRUE(waitForMain([&] { return form.attachImgList.size() == 1; }));
        EXPECT_EQ(form.attachImgList[0]->width(), c.keptWidth) << c.width;
        EXPECT_EQ(form.attachImgList[0]->height(), c.keptHeight) << c.width;
        const auto decoded =
            platform::Image::decode(platform::base64Decode(form.getImgString()).value_or(platform::Bytes{}));
        ASSERT_TRUE(decoded) << c.width;
        EXPECT_EQ(decoded->width(), c.keptWidth);
    }
    // A null image adds nothing. The wait gives a late attachment time to appear, so the count of
    // 1 is still the last case's photo.
    form.attachPickedImage(nullptr, -1);
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(form.attachImgList.size(), 1u);
    form.attachImgList.clear();
    EXPECT_EQ(form.getImgString(), "");
}

// A phone stores a portrait photo on its side and records the turn in Exif: the form keeps, shows and
// sends it upright, 400 tall.
TEST_F(ReportMechanicsTest, APhotoStoredOnItsSideIsKeptShownAndSentUpright) {
    constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
    // Red and green over blue and white, seen upright; stored 4000 x 3000, its top along the left side.
    const testsupport::QuadrantColours upright = {kRed, kGreen, kBlue, kWhite};
    const auto file = picturesFolder() / "portrait.jpg";
    // The quadrants are given as stored: green, white over red, blue. Orientation 6 asks for a
    // quarter turn clockwise, which brings red to the top left and green to the top right,
    // matching the upright picture.
    ASSERT_TRUE(platform::writeFileAtomically(
        file, testsupport::quadrantJpeg(4000, 3000, {kGreen, kWhite, kRed, kBlue},
                                        testsupport::exifRecordingOrientation(6))));
    ItemReportNewView& form = trafficForm();
    pickPhoto(form, *form.imgV1, file);
    ASSERT_EQ(form.attachImgList.size(), 1u);
    EXPECT_EQ(form.imgV1->image(), form.attachImgList[0]);
    const auto sent =
        platform::Image::decode(platform::base64Decode(form.getImgString()).value_or(platform::Bytes{}));
    ASSERT_TRUE(sent);
    for (const platform::Image* picture : {form.attachImgList[0].get(), sent.get()}) {
        // Turned upright the photo is 3000 x 4000, and a tenth of that is 300 x 400. Scaling
        // without the turn would give 400 x 300.
        EXPECT_EQ(picture->width(), 300);
        EXPECT_EQ(picture->height(), 400);
        // JPEG is lossy, and the sent picture has been encoded once more, so the colours are
        // compared with a tolerance.
        EXPECT_LE(testsupport::quadrantMismatch(*picture, upright), 32);
    }
}

TEST_F(ReportMechanicsTest, TheLocateButtonFillsTheAddressOnceAndIsFreedWhenNoFixComes) {
    // The scripted provider must be in place before the first tap, so that no fix arrives until
    // the test pushes one.
    const auto fixes = scriptFixes();
    ItemReportNewView& form = trafficForm();
    ASSERT_TRUE(tap(*form.btnMapLocate));
    // A second tap while the first request is pending must not start another, so the provider
    // counts one start.
    ASSERT_TRUE(tap(*form.btnMapLocate));
    EXPECT_EQ(fixes->updateStarts(), 1);
    fixes->pushLocation(kNamedPlace);
    ASSERT_TRUE(waitForMain([&] { return !form.tf->text().empty(); }));
    EXPECT_TRUE(form.lbTipTf->isHidden());
    EXPECT_FALSE(form.currentLocateSevice);

    // A service that never answers leaves the button usable again after a while.
    ASSERT_TRUE(tap(*form.btnMapLocate));
    // No fix is pushed this time; waiting half a second past the limit lets the request give up by
    // itself.
    host->wait(ReportFixRequest::kGiveUpSeconds + 0.5);
    EXPECT_EQ(boxMessage(), ReportFixRequest::kFailedText);
    closeBox();
    EXPECT_FALSE(form.currentLocateSevice);
    ASSERT_TRUE(tap(*form.btnMapLocate));
    // One start for the first two taps, one for the request that timed out and one for this last
    // tap make three, which shows the button works again.
    EXPECT_EQ(fixes->updateStarts(), 3);
}
