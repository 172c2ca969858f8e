/*
 * Exercises the services by which an app reaches its host: dialling, opening addresses, the
 * clipboard, saving pictures, picking one and composing a text. Their handlers, settings and
 * sheets are shared by the whole process, so the fixture puts them into a known state before each
 * test. The picker and the composer follow one path: the sheet is presented, the host side answers
 * it (supplyPicture, finish, cancel or a "pick" host line), and the callback runs once the main
 * run loop is run. Dialling and opening call their handler at once, so those tests run no loop.
 */
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/services/Clipboard.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/MessageComposer.h"
#include "platform/services/PhoneCall.h"
#include "platform/services/PhotoAlbum.h"
#include "platform/services/ServiceHostCommands.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/draw/Image.h"
#include "tests/platform/services/HostLine.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/TestFiles.h"

#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

class SystemActionsTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so sheets are put away while what AppTest
        // provides still stands.
        AppTest::SetUp();
        UrlOpener::shared().reset();
        PhoneCall::shared().reset();
        Clipboard::general().clear();
        // Both switches are static and outlive a test: the camera test turns one on, and the last
        // composer test turns the other off. Without these lines the outcome would depend on test
        // order.
        ImagePicker::setCameraAvailable(false);
        MessageComposer::setCanSendText(true);
    }
    void TearDown() override {
        // A sheet a failed test left on screen must not block the next test.
        if (const auto picker = ImagePicker::presented()) picker->cancel();
        if (const auto composer = MessageComposer::presented())
            composer->finish(MessageComposeResult::Cancelled);
        AppTest::TearDown();
    }

    std::filesystem::path writePicture(const std::string& name, int width, int height) {
        const auto png = Image::blank(width, height)->pngData();
        const auto file = home() / name;
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        // The null check comes first, so a failed encoding is reported rather than dereferenced.
        EXPECT_TRUE(png && writeFileAtomically(file, *png));
        return file;
    }
};

TEST_F(SystemActionsTest, PhoneNumbersAreReducedToDigitsWithALeadingPlus) {
    // Digits stay, and a plus stays only if it comes before them: "\t+86 571 8888\n" gives
    // "+865718888". Text without a digit, a lone "+" included, gives nullopt rather than an empty
    // string.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"110", "110"},
        {"  0571-8888 8888 (office) ", "057188888888"},
        {"\t+86 571 8888\n", "+865718888"},
        {"+1 (800) 555-0100", "+18005550100"},
        {"86+571", "86571"},  // a "+" inside is no country prefix
        {"tel://120", "120"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"办公室电话", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PhoneCall::dialableNumber(text), expected) << text;
    }
}

TEST_F(SystemActionsTest, DiallingHandsTheHostATelAddressAndRefusesTextWithoutANumber) {
    std::vector<std::string> dialled;
    PhoneCall::shared().setHandler([&](const std::string& address) { dialled.push_back(address); });
    EXPECT_TRUE(PhoneCall::shared().dial(" +86 571-110 "));
    EXPECT_FALSE(PhoneCall::shared().dial("no number given"));
    // One entry proves that the refused text never reached the handler; the next check shows it
    // did not replace the last address either.
    EXPECT_EQ(dialled, std::vector<std::string>{"tel:+86571110"});
    EXPECT_EQ(PhoneCall::shared().lastDialledAddress(), "tel:+86571110");
}

TEST_F(SystemActionsTest, OpensOnlyAddressesWithASchemeAndRecordsTheLast) {
    // A scheme starts with a letter, may hold a hyphen but no space, and needs something after its
    // colon: "tel:110" passes without slashes, while "http:" fails.
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/a?b=c", true},
        {"tel:110", true},
        {"itms-apps://app/1", true},
        {"sms:10086", true},
        {"", false},
        {"example.org", false},
        {":nothing", false},
        {"1http://x", false},
        {"ht tp://x", false},
        {"http:", false},
    };
    for (const auto& [url, openable] : cases) EXPECT_EQ(UrlOpener::canOpenURL(url), openable) << url;

    std::vector<std::string> opened;
    UrlOpener::shared().setHandler([&](const std::string& url) { opened.push_back(url); });
    EXPECT_TRUE(UrlOpener::shared().openURL("http://example.org/"));
    EXPECT_FALSE(UrlOpener::shared().openURL("example.org"));
    EXPECT_EQ(opened, std::vector<std::string>{"http://example.org/"});
    EXPECT_EQ(UrlOpener::shared().lastOpenedURL(), "http://example.org/");
}

TEST_F(SystemActionsTest, ClipboardKeepsTheLastTextAndTellsEmptyFromNothing) {
    // The string is optional: nothing after the clear in SetUp, but a present, empty text once ""
    // has been set over the earlier one.
    EXPECT_FALSE(Clipboard::general().string());
    Clipboard::general().setString("粤A12345");
    Clipboard::general().setString("");
    EXPECT_EQ(Clipboard::general().string(), "");
}

TEST_F(SystemActionsTest, PhotoAlbumSavesEachPictureAsANewPngInTheHome) {
    // The two shapes tell the files apart: 4 by 2 is saved first, so a 2 by 4 picture in
    // IMG_0002.png shows that numbers follow the order of saving and that the second save did not
    // overwrite the first.
    const auto wide = Image::blank(4, 2);
    const auto tall = Image::blank(2, 4);
    EXPECT_TRUE(PhotoAlbum::saveImage(*wide));
    EXPECT_TRUE(PhotoAlbum::saveImage(*tall));
    EXPECT_EQ(PhotoAlbum::folder(), home() / "PhotoAlbum");
    const auto second = Image::decode(*testsupport::readTestFile(PhotoAlbum::folder() / "IMG_0002.png"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width(), 2);
    EXPECT_EQ(second->height(), 4);
    EXPECT_TRUE(testsupport::readTestFile(PhotoAlbum::folder() / "IMG_0001.png"));
}

TEST_F(SystemActionsTest, PhotoAlbumReportsAFolderItCannotWrite) {
    // A plain file takes the folder's name, so the folder cannot be made, whatever rights the test
    // runs with.
    ASSERT_TRUE(writeFileAtomically(home() / "PhotoAlbum", bytesOf("a file where the folder should be")));
    EXPECT_FALSE(PhotoAlbum::saveImage(*Image::blank(1, 1)));
}

TEST_F(SystemActionsTest, CameraIsOfferedOnlyWhenTheHostHasOne) {
    EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));
    EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePickerSourceType::SavedPhotosAlbum));
    auto picker = ImagePicker::create();
    // Choosing the camera is allowed while there is none; present() is what refuses. The same
    // picker then succeeds once the camera is there.
    picker->setSourceType(ImagePickerSourceType::Camera);
    EXPECT_FALSE(picker->present());
    ImagePicker::setCameraAvailable(true);
    EXPECT_TRUE(picker->present());
    EXPECT_EQ(ImagePicker::presented(), picker);
}

TEST_F(SystemActionsTest, PickedPictureArrivesOnTheMainLoopAndBadFilesAreRefused) {
    // The "pick" lines below rely on these commands. hostLine gives back a message when the
    // command is refused and nothing when it succeeds.
    addServiceHostCommands();
    std::shared_ptr<Image> picked;
    int cancels = 0;
    {
        auto picker = ImagePicker::create();
        picker->onFinishPicking = [&](ImagePicker&, const ImagePickerInfo& info) {
            picked = info.originalImage;
            EXPECT_FALSE(info.editedImage) << "no editing asked for";
        };
        picker->onCancel = [&](ImagePicker&) { ++cancels; };
        ASSERT_TRUE(picker->present());
        EXPECT_FALSE(ImagePicker::create()->present()) << "one picker on screen at a time";
    }  // the caller let go: the one on screen lives on
    // This reference keeps the picker usable after it leaves the screen, as the late cancel and
    // the second showing below need.
    const auto picker = ImagePicker::presented();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(writeFileAtomically(home() / "notes.txt", bytesOf("not a picture")));
    EXPECT_FALSE(picker->supplyPicture(home() / "notes.txt"));
    const auto missing = testsupport::hostLine("pick " + (home() / "missing.png").string());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->message, "\"" + (home() / "missing.png").string() + "\" is no picture");
    // A refused file, whether supplied directly or by host line, does not use up the showing, so a
    // good picture can still follow.
    EXPECT_TRUE(picker->isPresented());

    EXPECT_FALSE(testsupport::hostLine("pick " + writePicture("shot.png", 3, 5).string()));
    EXPECT_FALSE(ImagePicker::presented());
    EXPECT_FALSE(picked) << "the answer comes on the main loop, not inside the host's call";
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->width(), 3);
    EXPECT_EQ(picked->height(), 5);
    EXPECT_FALSE(picker->cancel()) << "answered already";
    const auto unasked = testsupport::hostLine("pick " + (home() / "shot.png").string());
    ASSERT_TRUE(unasked);
    EXPECT_EQ(unasked->message, "no picker is shown");

    // An answered picker can be shown again. The count of 1 at the end belongs to this showing
    // alone, so the cancel refused above queued no callback.
    ASSERT_TRUE(picker->present());
    EXPECT_TRUE(picker->cancel());
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(cancels, 1);
}

TEST_F(SystemActionsTest, EditingAcceptedAsItShowsKeepsTheWholePictureInItsShape) {
    // A wide picture, its middle column of pixels marked.
    auto wide = Image::blank(5, 3);
    // Pixels run row by row, so with a width of 5 the marked ones are 2, 7 and 12. Had editing cut
    // a centred 3 by 3 square, the mark would have moved from column 1 + 1 to column 1 and the
    // width would be 3; both are checked below.
    wide->editPixels([](auto& pixels) {
        for (int y = 0; y < 3; ++y) pixels[size_t(y * 5 + 2)] = 0xFF112233;
    });
    const auto file = home() / "wide.png";
    ASSERT_TRUE(writeFileAtomically(file, *wide->pngData()));

    ImagePickerInfo picked;
    auto picker = ImagePicker::create();
    picker->setAllowsEditing(true);
    picker->onFinishPicking = [&](ImagePicker&, const ImagePickerInfo& info) { picked = info; };
    ASSERT_TRUE(picker->present());
    ASSERT_TRUE(picker->supplyPicture(file));
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(picked.originalImage && picked.editedImage);
    EXPECT_EQ(picked.originalImage->width(), 5);
    EXPECT_EQ(picked.editedImage->width(), 5);
    EXPECT_EQ(picked.editedImage->height(), 3);
    EXPECT_EQ(picked.editedImage->pixel(2, 1), 0xFF112233u);
}

TEST_F(SystemActionsTest, MessageComposerDeliversTheHostsResult) {
    for (const auto expected :
         {MessageComposeResult::Sent, MessageComposeResult::Failed, MessageComposeResult::Cancelled}) {
        // Each result gets its own composer and list, so a late or doubled answer shows up in the
        // turn that caused it.
        std::vector<MessageComposeResult> results;
        auto composer = MessageComposer::create();
        composer->setBody("路况分享");
        composer->setRecipients({"10086"});
        composer->onFinish = [&](MessageComposer& sheet, MessageComposeResult result) {
            EXPECT_EQ(sheet.body(), "路况分享");
            results.push_back(result);
        };
        ASSERT_TRUE(composer->present());
        EXPECT_EQ(MessageComposer::presented()->recipients(), std::vector<std::string>{"10086"});
        EXPECT_TRUE(MessageComposer::presented()->finish(expected));
        // The second answer comes before the first is delivered, so the showing must end inside
        // finish, not when the callback runs. The single result after the loop confirms that
        // nothing more was queued.
        EXPECT_FALSE(composer->finish(expected)) << "one answer per showing";
        EXPECT_TRUE(results.empty());
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(results, std::vector<MessageComposeResult>{expected});
    }
}

TEST_F(SystemActionsTest, MessageComposerIsNotShownWhenTextsCannotBeSent) {
    MessageComposer::setCanSendText(false);
    const auto composer = MessageComposer::create();
    EXPECT_FALSE(composer->present());
    EXPECT_FALSE(composer->isPresented());
    // Without a showing there is nothing to answer, so finish is refused just as a second answer
    // is.
    EXPECT_FALSE(composer->finish(MessageComposeResult::Sent));
}

}  // namespace
