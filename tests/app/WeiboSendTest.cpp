/*
 * Exercises the Weibo compose screen, the login view inside it and the picker for @ names against
 * the sample server's open API. A screen test types through the host or taps controls, then looks
 * at the screen's own views and, for a post, at the request the server received. Answers arrive
 * through the main run loop, so a test waits for an alert or a changed view before it judges the
 * outcome. Length counting and the text of a picker cell are checked directly, without a login or
 * a server.
 */
#include "platform/core/Files.h"
#include "platform/services/ImagePicker.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/SearchBar.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/app/WeiboFixture.h"
#include "tests/support/Require.h"
#include "tests/support/samplecity/HeldAnswers.h"
#include "weibo/AuthorizeView.h"
#include "weibo/WeiboAtUsersTableViewCell.h"
#include "weibo/WeiboAtUsersViewController.h"
#include "weibo/WeiboSendViewController.h"

#include <fstream>

using namespace platform;
using testsupport::HeldAnswers;

namespace {

constexpr const char* kSuggestionPath = "/2/search/suggestions/at_users.json";

// Repeats a whole piece, so a character of several bytes such as 路 stays intact.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int index = 0; index < times; ++index) text += piece;
    return text;
}

class WeiboSendTest : public testsupport::WeiboScreenTest {
protected:
    // Looks up what is presented at the moment of the call, so calling it again also tells whether
    // the compose screen is still up. Don't use the reference once the screen may have closed; the
    // posting test looks at the navigation alone by then.
    WeiboSendViewController& compose() {
        return testsupport::require(
            dynamic_cast<WeiboSendViewController*>(navigation->presentedViewController()),
            "the compose screen");
    }
    void openComposer() {
        // The login has to come first: opened without one, the screen shows its login view in
        // place of the send header.
        logInBeforehand();
        open(WeiboSendViewController::kClassName);
    }
    // A JPEG the camera "takes", written into the app home.
    std::filesystem::path photoFile() const {
        const auto picture = Image::blank(640, 480);
        const auto jpeg = picture->jpegData(0.8);
        const auto path = home() / "taken.jpg";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out. Binary mode keeps the JPEG bytes from being translated as text.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg->data()), std::streamsize(jpeg->size()));
        return path;
    }
};

}  // namespace

TEST(WeiboTextLength, CountsWideCharactersWholeAndOthersHalfRoundedUp) {
    struct Case {
        std::string text;
        int length;
    };
    // A wide character counts 1 and any other a half, and the sum is rounded up: "abc" is 1.5, so
    // 2, and 281 letters are 140.5, so 141. Blanks at both ends are dropped first; counted, "  abc
    // " would be 3.5 and give 4. The emoji counts 1 although it takes four bytes in UTF-8.
    const Case cases[] = {{"", 0},
                          {" \n\t ", 0},
                          {"ab", 1},
                          {"abc", 2},
                          {"  abc  ", 2},
                          {"交警", 2},
                          {"交a", 2},
                          {"😀", 1},
                          {repeated("路", 140), 140},
                          {repeated("路", 141), 141},
                          {repeated("a", 281), 141}};
    for (const Case& c : cases) EXPECT_EQ(WeiboSendViewController::textLength(c.text), c.length) << c.text;
}

TEST_F(WeiboSendTest, TheCountShowsWhatIsLeftAndTooLongATextCannotBeSent) {
    openComposer();
    WeiboSendViewController& screen = compose();
    EXPECT_NE(screen.headViewSend->superview(), nullptr);
    EXPECT_TRUE(screen.contentTextView->isFirstResponder());
    EXPECT_EQ(screen.wordCountLabel->text(), "140");
    EXPECT_FALSE(screen.sendButton->isEnabled());

    // Three letters count 1.5, rounded up to 2, which leaves 138 of 140.
    ASSERT_TRUE(host->type("abc"));
    EXPECT_EQ(screen.wordCountLabel->text(), "138");
    EXPECT_TRUE(screen.sendButton->isEnabled());
    EXPECT_EQ(screen.sendButton->titleColor(ControlStateNormal), (Color{1, 1, 1, 1}));

    // Without clearing, the leftover "abc" would bring the next text to 141.5, rounded up to 142,
    // and the label to -2 instead of 0.
    screen.onClearTextButtonTouched();
    ASSERT_TRUE(host->type(repeated("路", 140)));
    EXPECT_EQ(screen.wordCountLabel->text(), "0");
    EXPECT_TRUE(screen.sendButton->isEnabled());
    // Typing past the limit is allowed: the text grows to 141, the label goes to -1 in red, and
    // sending is what gets blocked.
    ASSERT_TRUE(host->type("路"));
    EXPECT_EQ(screen.wordCountLabel->text(), "-1");
    EXPECT_EQ(screen.wordCountLabel->textColor(), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(screen.sendButton->isEnabled());
    EXPECT_NE(screen.sendButton->titleColor(ControlStateNormal), (Color{1, 1, 1, 1}));
}

TEST_F(WeiboSendTest, APostWithAPhotoReachesTheServerAndClosesTheScreen) {
    openComposer();
    WeiboSendViewController& screen = compose();
    ImagePicker::setCameraAvailable(true);
    screen.openCameraView();
    ASSERT_NE(ImagePicker::presented(), nullptr);
    ASSERT_TRUE(ImagePicker::presented()->supplyPicture(photoFile()));
    ASSERT_TRUE(waitForMain([&] { return !screen.contentImageView->isHidden(); }));
    // The camera switch is static, so it is turned off again to keep it from reaching later tests.
    ImagePicker::setCameraAvailable(false);
    EXPECT_FALSE(screen.clearImageButton->isHidden());
    const auto shown = screen.contentImageView->image();
    ASSERT_NE(shown, nullptr);
    // The limit applies to the longer side, whichever way the photo is turned.
    EXPECT_LE(std::max(shown->width(), shown->height()), WeiboSendViewController::kPhotoLimit);

    ASSERT_TRUE(host->type("雨天路滑，注意安全"));
    ASSERT_TRUE(tapView(*screen.sendButton));
    // Has to be looked at before waiting for the alert, while the post is still on its way.
    EXPECT_TRUE(screen.indicatorView->isAnimating());
    ASSERT_TRUE(alertArrives("发布成功！"));
    const auto sent = server().lastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, "/2/statuses/upload.json");
    EXPECT_EQ(sent->field("status"), "雨天路滑，注意安全");
    const std::string pic = sent->field("pic").value_or("");
    // Decoding the received bytes shows that a whole picture arrived, which finding the field
    // alone would not.
    EXPECT_TRUE(Image::decode(Bytes(pic.begin(), pic.end())));
    host->settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(WeiboSendTest, ARefusedPostKeepsTheTextAndThePhoto) {
    openComposer();
    WeiboSendViewController& screen = compose();
    // Text and photo are put in through the sharing setters, so this test needs neither camera nor
    // typing.
    screen.setSharedImage(Image::blank(800, 600));
    screen.setsharedText("路况提示");
    // Answers the upload with an error body and HTTP status 400, so the post reaches the server
    // and is turned down there.
    server().handle("/2/statuses/upload.json", [](const sampleserver::Request& request) {
        sampleserver::Answer answer = sampleserver::Answer::withEnvelope(
            Json::object({{"error", "repeat content!"}, {"error_code", 20019}, {"request", request.path}}));
        answer.status = 400;
        return answer;
    });
    ASSERT_TRUE(tapView(*screen.sendButton));
    ASSERT_TRUE(alertArrives("发送失败！请检查后重试。"));
    EXPECT_FALSE(screen.indicatorView->isAnimating());
    EXPECT_EQ(screen.contentTextView->text(), "路况提示");
    EXPECT_FALSE(screen.contentImageView->isHidden());
    // Compares addresses: the very same screen must still be presented, not a new one filled with
    // the same content.
    EXPECT_EQ(&compose(), &screen);
}

TEST_F(WeiboSendTest, WithoutALoginTheLoginViewShowsInsideAndOpensTheLoginPage) {
    open(WeiboSendViewController::kClassName);
    WeiboSendViewController& screen = compose();
    ASSERT_NE(screen.authorizeView, nullptr);
    EXPECT_EQ(screen.authorizeView->superview(), screen.sendContentView.get());
    EXPECT_NE(screen.headViewAuthorize->superview(), nullptr);
    EXPECT_EQ(screen.headViewSend->superview(), nullptr);
    // Lets work already queued on the main loop run first, because allowOnLoginPage fails at once
    // when there is no page.
    RunLoop::main().runUntilIdle();
    allowOnLoginPage(screen.authorizeView->engine().loginWebView());
    ASSERT_TRUE(alertArrives("登录成功！"));
    // The login view gives way to the composer after this alert is answered, so the checks on the
    // headers follow the tap.
    ASSERT_TRUE(tapText("确定"));
    EXPECT_EQ(screen.authorizeView->superview(), nullptr);
    EXPECT_EQ(screen.headViewAuthorize->superview(), nullptr);
    EXPECT_NE(screen.headViewSend->superview(), nullptr);
    EXPECT_TRUE(screen.contentTextView->isFirstResponder());
}

TEST_F(WeiboSendTest, OnlyTheAnswerToTheNewestSearchFillsTheListAndAChosenNameJoinsTheText) {
    openComposer();
    WeiboSendViewController& screen = compose();
    screen.setsharedText("提醒");
    // Answers each search with the names that contain the query, and holds back the answer for 岚城交
    // until release. The remark marks the source: it is empty for 岚城 and 旧 for any other query, so
    // a row tells which answer it came from.
    const auto held = HeldAnswers::hold(
        server(), kSuggestionPath,
        [](const sampleserver::Request& request) {
            const std::string q = request.field("q").value_or("");
            Json users = Json::array();
            for (const char* name : {"岚城交警", "岚城发布", "岚城气象"}) {
                if (std::string(name).find(q) != std::string::npos)
                    users.push(Json::object({{"nickname", name}, {"remark", q == "岚城" ? "" : "旧"}}));
            }
            return sampleserver::Answer::withEnvelope(users);
        },
        [](const sampleserver::Request& request) { return request.field("q") == "岚城交"; });
    screen.atUserButtonPressed();
    host->settle();
    auto* picker = dynamic_cast<WeiboAtUsersViewController*>(screen.presentedViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->search->isFirstResponder());

    ASSERT_TRUE(host->type("岚城交"));    // asks for 岚, 岚城 and 岚城交; the last is held
    ASSERT_TRUE(host->pressBackspace());  // asks for 岚城 again
    const auto asked = [] { return requestsTo(kSuggestionPath).size(); };
    // Three rows alone prove little, since 岚 and the first 岚城 also match all three names. The
    // fourth request shows that the search made after the backspace has gone out too.
    ASSERT_TRUE(waitForMain([&] { return picker->data.size() == 3 && asked() == 4; }));
    EXPECT_TRUE(picker->indicatorView->isAnimating());  // 岚城交 is still out
    // The late answer holds a single name, 岚城交警. Were it taken, the list would shrink to one row
    // with the remark 旧.
    held->release();
    ASSERT_TRUE(waitForMain([&] { return !picker->indicatorView->isAnimating(); }));
    ASSERT_EQ(picker->data.size(), 3u);
    EXPECT_EQ(*picker->data[0]["remark"].asString(), "");
    // Layout comes first so that the table has a cell for the first row when it is asked for one.
    GlobalObjEty::sharedWin()->layoutIfNeeded();
    auto* first = dynamic_cast<WeiboAtUsersTableViewCell*>(picker->usersTable->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->usersNameLabel->text(), "岚城交警");

    ASSERT_TRUE(tapView(*first));
    host->settle();
    EXPECT_EQ(screen.presentedViewController(), nullptr);
    EXPECT_EQ(screen.contentTextView->text(), "提醒@岚城交警 ");
    // The trailing blank is not counted: 提醒 is 2, @ a half and the name 4, together 6.5, rounded
    // up to 7, so the label reads 133.
    EXPECT_EQ(screen.wordCountLabel->text(),
              std::to_string(140 - WeiboSendViewController::textLength("提醒@岚城交警 ")));
}

TEST(WeiboAtUsersCell, ShowsTheRemarkOnlyWhenThereIsOne) {
    struct Case {
        Json user;
        const char* shown;
    };
    // An empty, null or absent remark gives the bare nickname without brackets. With no nickname
    // the label stays empty, and a remark that is a number causes no failure.
    const Case cases[] = {{Json::object({{"nickname", "岚城发布"}, {"remark", "同事"}}), "岚城发布（同事）"},
                          {Json::object({{"nickname", "岚城发布"}, {"remark", ""}}), "岚城发布"},
                          {Json::object({{"nickname", "岚城发布"}, {"remark", nullptr}}), "岚城发布"},
                          {Json::object({{"nickname", "岚城发布"}}), "岚城发布"},
                          {Json::object({{"remark", 5}}), ""}};
    for (const Case& c : cases) {
        auto cell = WeiboAtUsersTableViewCell::inits();
        ASSERT_NE(cell, nullptr);
        cell->showUser(c.user);
        EXPECT_EQ(cell->usersNameLabel->text(), c.shown) << c.user.dump();
    }
}

TEST_F(WeiboSendTest, ClearingTheSearchEmptiesTheListAtOnce) {
    openComposer();
    compose().atUserButtonPressed();
    host->settle();
    auto* picker = dynamic_cast<WeiboAtUsersViewController*>(compose().presentedViewController());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(host->type("敦梅"));
    ASSERT_TRUE(waitForMain([&] { return !picker->data.empty() && !picker->indicatorView->isAnimating(); }));
    ASSERT_TRUE(host->pressBackspace());
    ASSERT_TRUE(host->pressBackspace());
    // There is no wait after the second backspace: the list must empty by the clearing itself, not
    // by an answer. The table's row count is checked as well, since it could lag behind the data.
    EXPECT_TRUE(picker->data.empty());
    EXPECT_EQ(picker->usersTable->numberOfRowsInSection(0), 0);
}
