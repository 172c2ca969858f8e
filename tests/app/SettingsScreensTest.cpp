/*
 * Tests the settings screen and the feedback, guide and about screens behind it, using taps and
 * typing in a headless host with the sample server. A test opens a screen by its class name, takes
 * a typed reference to the view on top and reads its labels, frames and message boxes. The
 * installed version, the resource folder and the cache folder are shared by the whole program, so
 * a test that changes one of the first two has it put back. Screens are also laid out at heights
 * of 480 and 568 points, where their contents must stay on the screen and clear of the keyboard.
 */
#include "app/HomeBtnItemView.h"
#include "app/ItemAboutView.h"
#include "app/ItemFeedBackView.h"
#include "app/ItemHelpView.h"
#include "app/ItemSettingNewCell.h"
#include "app/ItemSettingNewView.h"
#include "app/MainAppHomePageView.h"
#include "model/ZelCacheImage.h"
#include "platform/core/AppHome.h"
#include "platform/core/BundleInfo.h"
#include "platform/core/Files.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/scroll/ScrollIndicators.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/view/LayerVisibility.h"
#include "tests/app/ShellScreenTest.h"
#include "tests/support/Require.h"
#include "ui/PageScrollView3.h"
#include "ui/SubViewHitView.h"
#include "ui/ViewFrame.h"
#include "ui/ZelTableView.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

using namespace platform;
using Strings = std::vector<std::string>;

namespace {

// The same path is used to count the suggestions received and to set the faults for them.
constexpr const char* kSuggestionPath = "userupload/uploadSuggestion";

class SettingsScreensTest : public testsupport::ShellScreenTest {
protected:
    // Remembers the bundle info before a test changes it, so that TearDown can restore the value
    // for the tests that follow.
    void SetUp() override {
        ShellScreenTest::SetUp();
        installed = BundleInfo::main();
    }
    void TearDown() override {
        BundleInfo::setMain(installed);
        ShellScreenTest::TearDown();
    }

    // The reference points into the open screen and must not be used once that screen has been
    // left.
    ItemSettingNewView& openSettings() {
        open(ItemSettingNewView::kClassName);
        return testsupport::require(topScreenAs<ItemSettingNewView>(), "the settings screen");
    }
    // Only visible cells are listed. A cell of another kind becomes a null entry, so the row
    // positions still match the table and callers check for null.
    static std::vector<ItemSettingNewCell*> rowsOf(const ZelTableView& table) {
        std::vector<ItemSettingNewCell*> rows;
        for (TableViewCell* cell : table.getInnerTableView()->visibleCells())
            rows.push_back(dynamic_cast<ItemSettingNewCell*>(cell));
        return rows;
    }
    // A foreign cell shows up as "?", so a comparison of titles fails visibly instead of missing a
    // row.
    static Strings titlesOf(const ZelTableView& table) {
        Strings titles;
        for (ItemSettingNewCell* row : rowsOf(table)) titles.push_back(row ? row->lb->text() : "?");
        return titles;
    }
    // The cache size is the subtitle of the second group's first row. An empty table gives an
    // empty string.
    static std::string cacheNote(const ItemSettingNewView& settings) {
        const auto rows = rowsOf(*settings.tbV2);
        return rows.empty() || !rows.front() ? std::string() : rows.front()->lbSubTitle->text();
    }

    // The sample server's newest version is 2.1.0; the installed one is the test's.
    void install(const char* version) {
        // Starts from the remembered info, not from the current one, so only the version differs
        // however often this is called in one test.
        BundleInfo info = installed;
        info.shortVersion = version;
        BundleInfo::setMain(info);
    }

    // Suggestions that reached the server.
    static std::vector<sampleserver::Request> suggestionsSent() { return requestsTo(kSuggestionPath); }

    ItemFeedBackView& openFeedback() {
        registerDevice();
        open(ItemFeedBackView::kClassName);
        return testsupport::require(topScreenAs<ItemFeedBackView>(), "the feedback screen");
    }
    // Types the suggestion into its box, as a finger and the keyboard would.
    void typeSuggestion(ItemFeedBackView& form, const std::string& text) {
        // The tap gives the box the keyboard, since the host types into whatever has it. An
        // earlier text is not cleared here.
        host->tap(testsupport::centreOnScreen(*form.tv));
        host->type(text);
    }
    // Serves both outcomes: after it, either the screen has gone or a box tells of the failure,
    // and the progress display is no longer there.
    void submit(ItemFeedBackView& form) {
        host->tap(testsupport::centreOnScreen(*form.btnSubmit));
        ASSERT_TRUE(testsupport::waitUntilQuiet());  // the answer is in, whenever the server gave it
        EXPECT_FALSE(ProgressHUD::isVisible());
        settleNavigation();
    }

    BundleInfo installed;
};

}  // namespace

TEST_F(SettingsScreensTest, TheThreeGroupsStackFromTheTopWithTheFirstOneEmpty) {
    ItemSettingNewView& settings = openSettings();
    EXPECT_EQ(topTitle(), "设置");
    struct Group {
        const ScrollView* sc;
        const ZelTableView* table;
        float top, height;
        Strings titles;
    };
    // The groups lie 6 points apart with 44 points to a row. The empty first group starts at 6
    // with height 0; the second starts at 12 and is 2 x 44 = 88 high, ending at 100; the third
    // starts at 106 and is 3 x 44 = 132 high.
    const Group groups[] = {
        {settings.sc1.get(), settings.tbV1.get(), 6, 0, {}},
        {settings.sc2.get(), settings.tbV2.get(), 12, 88, {"清理缓存", "检查更新"}},
        {settings.sc3.get(), settings.tbV3.get(), 106, 132, {"意见反馈", "使用指南", "关于我们"}}};
    for (const Group& group : groups) {
        // The leading colons pick the free function that measures a view, not a fixture member of
        // the same name.
        EXPECT_FLOAT_EQ(::top(*group.sc), group.top);
        EXPECT_FLOAT_EQ(height(*group.sc), group.height);
        EXPECT_FLOAT_EQ(height(*group.table), group.height);
        EXPECT_EQ(titlesOf(*group.table), group.titles);
        for (ItemSettingNewCell* row : rowsOf(*group.table)) {
            ASSERT_NE(row, nullptr);
            EXPECT_NE(row->imgV->image(), nullptr) << row->lb->text();
        }
    }
    // This group's first row carries no note, unlike the cache row above it.
    EXPECT_TRUE(rowsOf(*settings.tbV3).front()->lbSubTitle->text().empty());
    shotIfAsked("settings-568");
}

TEST_F(SettingsScreensTest, TheHomePagesSettingsButtonOpensTheSettings) {
    auto home = std::dynamic_pointer_cast<MainAppHomePageView>(GlobalObjEty::sharedHomePageView());
    ASSERT_NE(home, nullptr);
    // Pages count from zero, and without animation the grid is in place at once. The layout after
    // it settles the button's position before the tap is aimed.
    home->myhomepagev->scrollToIndex(1, false);  // the button is on the grid's second page
    home->window()->layoutIfNeeded();
    HomeBtnItemView* settingsButton = nullptr;
    for (const auto& item : home->items)
        if (item->lb->text() == "设置") settingsButton = item.get();
    ASSERT_NE(settingsButton, nullptr);
    host->tap(testsupport::centreOnScreen(*settingsButton->btn));
    settleNavigation();
    EXPECT_NE(topScreenAs<ItemSettingNewView>(), nullptr);
    EXPECT_EQ(topTitle(), "设置");
}

TEST_F(SettingsScreensTest, ClearingTheCacheAsksFirstThenEmptiesItAndShowsTheNewSize) {
    // The cache's folder is fixed at its first use in this program: fill that one.
    const auto folder = ZelCacheImage::sharedObj().createPath("");
    std::filesystem::create_directories(folder);
    // 1572864 bytes are 1.5 times 1048576, which gives the "1.5 M" expected below. The exact size
    // check further down holds only while no other file adds to the folder.
    ASSERT_TRUE(writeFileAtomically(folder / "ZelCacheSettingsTest.plist", Bytes(1572864, 0x5a)));
    ItemSettingNewView& settings = openSettings();
    EXPECT_EQ(cacheNote(settings), "1.5 M");

    ASSERT_TRUE(tapText("清理缓存"));
    EXPECT_EQ(boxMessage(), "确认删除缓存？");
    // The first round declines, and neither the note nor the size on disk may change.
    ASSERT_TRUE(tapText("返回"));
    EXPECT_EQ(boxMessage(), "");
    EXPECT_EQ(cacheNote(settings), "1.5 M");
    EXPECT_FLOAT_EQ(ZelCacheImage::sharedObj().getFileSize(), 1.5f);

    ASSERT_TRUE(tapText("清理缓存"));
    ASSERT_TRUE(tapText("确认"));
    EXPECT_EQ(boxMessage(), "清理成功");
    // The note is renewed on the screen that is already open, without leaving it and coming back.
    EXPECT_EQ(cacheNote(settings), "0.0 M");
    EXPECT_EQ(ZelCacheImage::folderSizeAtPath(folder), 0);
}

namespace {

// Even as root a file cannot be unlinked by a path longer than the system takes, so this one stays
// through a clear: it lies in folders nested just short of that limit, under a longer name.
class UndeletableCacheFile {
public:
    // Each step of the loop adds 101 characters and the loop stops within 150 of the limit, so the
    // folder's own path ends at least 50 short of it and can still be created. With a limit of
    // 4096 it is between 3946 and 4046 long. A slash and the 254 characters of the file name then
    // take the full path past the limit.
    explicit UndeletableCacheFile(const std::filesystem::path& folder) : top_(folder / "undeletable") {
        std::filesystem::path nested = top_;
        while (nested.string().size() < PATH_MAX - 150) nested /= std::string(100, 'd');
        std::filesystem::create_directories(nested);
        // The file can be reached only relative to this open folder, so the descriptor is kept
        // until the destructor.
        folderFd_ = ::open(nested.c_str(), O_DIRECTORY | O_RDONLY);
        const int file = ::openat(folderFd_, kName.c_str(), O_CREAT | O_WRONLY, 0644);
        // A constructor cannot stop a test, so the result is kept for the test to assert.
        created_ = file >= 0;
        if (created_) ::close(file);
    }
    // The file goes first, through the open folder, because its full path is too long to be named.
    // The folders are then removed by path, and the error code keeps a failure there from being
    // thrown out of the destructor.
    ~UndeletableCacheFile() {
        ::unlinkat(folderFd_, kName.c_str(), 0);
        ::close(folderFd_);
        std::error_code ignored;
        std::filesystem::remove_all(top_, ignored);
    }
    // A copy would close the same descriptor and remove the same folders a second time.
    UndeletableCacheFile(const UndeletableCacheFile&) = delete;
    UndeletableCacheFile& operator=(const UndeletableCacheFile&) = delete;
    bool created() const { return created_; }

private:
    // 8 + 240 + 6 = 254 characters: within the 255 that common file systems allow for one name,
    // yet long enough to push the whole path over the limit.
    inline static const std::string kName = "ZelCache" + std::string(240, 'f') + ".plist";
    std::filesystem::path top_;
    int folderFd_ = -1;
    bool created_ = false;
};

}  // namespace

TEST_F(SettingsScreensTest, AClearThatLeavesAFileBehindSaysItFailed) {
    const auto folder = ZelCacheImage::sharedObj().createPath("");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(writeFileAtomically(folder / "ZelCacheSettingsTest.plist", Bytes(1024, 0x5a)));
    // Being local, it is taken away when the test body ends, before TearDown, so the stuck file
    // does not stay in the shared cache folder for later tests.
    const UndeletableCacheFile stuck(folder);
    ASSERT_TRUE(stuck.created());
    openSettings();

    ASSERT_TRUE(tapText("清理缓存"));
    ASSERT_TRUE(tapText("确认"));
    EXPECT_EQ(boxMessage(), "清理失败");
    EXPECT_FALSE(std::filesystem::exists(folder / "ZelCacheSettingsTest.plist"));  // the rest went
}

TEST_F(SettingsScreensTest, CheckingForUpdatesAnswersWithTheServersVersion) {
    struct Case {
        const char* installed;
        const char* shown;
        const char* answer;
    };
    // Only a version older than the server's brings the offer. An equal one counts as the newest,
    // and so does 2.10, which must not be read as older than 2.1.0.
    const Case cases[] = {{"2.0", "检测到有新版本:v2.1.0", "稍后再更新"},
                          {"2.1.0", "已是最新版本", "返回"},
                          {"2.10", "已是最新版本", "返回"}};
    // The screen is opened once and the version changes beneath it, so each check has to read the
    // installed version at the time of the tap.
    openSettings();
    for (const Case& c : cases) {
        install(c.installed);
        ASSERT_TRUE(tapText("检查更新"));
        ASSERT_TRUE(waitForMain([] { return !ProgressHUD::isVisible(); }));
        host->settle();
        EXPECT_EQ(boxMessage(), c.shown) << c.installed;
        // Turning the offer down, or closing the box, must leave the settings on top.
        ASSERT_TRUE(tapText(c.answer));
        EXPECT_EQ(topTitle(), "设置");
    }
}

TEST_F(SettingsScreensTest, TheThirdGroupOpensFeedbackGuideAndAboutAndEachComesBack) {
    openSettings();
    for (const char* title : {"意见反馈", "使用指南", "关于我们"}) {
        ASSERT_TRUE(tapText(title));
        EXPECT_EQ(topTitle(), title);
        // The home page, the settings and the opened screen make three.
        EXPECT_EQ(depth(), 3u);
        topScreen()->parentNaviCommoncontroller()->back();
        settleNavigation();
        EXPECT_EQ(topTitle(), "设置");
    }
}

TEST_F(SettingsScreensTest, SuggestionsOfSpacesOnlyAreRefusedAndNothingIsSent) {
    ItemFeedBackView& form = openFeedback();
    for (const char* blank : {"", "   "}) {
        // Spaces typed in an earlier round would remain in the box, so it is emptied first.
        form.tv->setText("");
        typeSuggestion(form, blank);
        // The button is tapped directly instead of through submit(), as the refusal comes from the
        // form itself and no answer is awaited.
        host->tap(testsupport::centreOnScreen(*form.btnSubmit));
        host->settle();
        EXPECT_EQ(boxMessage(), "请填写反馈内容") << '"' << blank << '"';
        ASSERT_TRUE(tapText("返回"));
    }
    // Looked at after both rounds, so it covers the empty text as well as the spaces.
    EXPECT_TRUE(suggestionsSent().empty());
    EXPECT_EQ(topTitle(), "意见反馈");
}

TEST_F(SettingsScreensTest, ASentSuggestionIsTrimmedSaysSoAndLeavesTheScreen) {
    ItemFeedBackView& form = openFeedback();
    EXPECT_TRUE(form.tf->isFirstResponder());  // the e-mail field takes the keyboard first
    typeSuggestion(form, "  路口的信号灯配时太短  ");
    submit(form);
    EXPECT_TRUE(host->findText("提交成功"));
    // The form was opened straight from the home page, so leaving it brings the depth from two
    // back to one.
    EXPECT_EQ(depth(), 1u);  // back on the home page
    const auto sent = suggestionsSent();
    ASSERT_EQ(sent.size(), 1u);
    // The spaces at both ends are gone from what the server received.
    EXPECT_EQ(sent[0].field("suggestion"), "路口的信号灯配时太短");
    EXPECT_EQ(sent[0].field("email"), "");  // an empty address is still sent
}

TEST_F(SettingsScreensTest, AFailedSubmissionTellsWhyInGeneralTermsAndKeepsTheText) {
    struct Case {
        const char* email;
        sampleserver::Fault fault;
        const char* shown;
    };
    // A refusal and an answer that is not JSON give the same general words, while a server error
    // is told as a failed connection. The first case sets no fault, so there the server's own
    // check of the address decides.
    const Case cases[] = {{"not-an-address", sampleserver::Fault::None, "操作失败"},  // the server refuses
                          {"", sampleserver::Fault::Refused, "操作失败"},
                          {"", sampleserver::Fault::NotJson, "操作失败"},
                          {"", sampleserver::Fault::ServerError, "网络连接失败"}};
    ItemFeedBackView& form = openFeedback();
    // Typed once, before the loop: the later rounds submit the text that the form kept after each
    // failure.
    typeSuggestion(form, "希望增加夜间路况");
    for (const Case& c : cases) {
        // The last argument is the server's own wording. The box must show the app's general text
        // instead.
        server().setFault(kSuggestionPath, c.fault, "服务器的原话");
        form.tf->setText(c.email);
        submit(form);
        EXPECT_EQ(boxMessage(), c.shown) << c.email;
        EXPECT_FALSE(host->findText("服务器的原话"));
        ASSERT_TRUE(tapText("返回"));
        EXPECT_EQ(topTitle(), "意见反馈");
        EXPECT_EQ(form.tv->text(), "希望增加夜间路况");
    }
}

TEST_F(SettingsScreensTest, ReturnMovesFromTheAddressToTheSuggestionAndThereEndsEditing) {
    ItemFeedBackView& form = openFeedback();
    EXPECT_FALSE(form.lbTip->isHidden());
    // Typed without a tap, because the address field has the keyboard when the form opens. The
    // line break at the end stands for the Return key.
    host->type("driver@example.com\n");
    EXPECT_EQ(form.tf->text(), "driver@example.com");
    EXPECT_TRUE(form.tv->isFirstResponder());
    host->type("第一行");
    // The hint gives way as soon as the box holds text and comes back once the last character has
    // been deleted.
    EXPECT_TRUE(form.lbTip->isHidden());
    // In the suggestion box a typed Return adds no line; it gives up the keyboard instead.
    host->type("\n");
    EXPECT_EQ(form.tv->text(), "第一行");
    EXPECT_FALSE(form.tv->isFirstResponder());
    // A pasted text keeps its line breaks; only a typed Return is refused.
    ASSERT_TRUE(form.tv->becomeFirstResponder());
    // Pasted after the "第一行" already there, so the text grows to three lines.
    ASSERT_TRUE(Keyboard::shared().pasteText("\n第二行\n第三行"));
    EXPECT_EQ(form.tv->text(), "第一行\n第二行\n第三行");
    while (!form.tv->text().empty()) host->pressBackspace();
    EXPECT_FALSE(form.lbTip->isHidden());
}

TEST_F(SettingsScreensTest, OnAShortScreenTheFormMovesUpWhileTheSuggestionIsEdited) {
    struct Case {
        double screenHeight;
        float editingTop;
    };
    // On the 480 point screen the form moves up by 20 points while the box is edited, so its top
    // is at -20. On the 568 point screen there is room enough and it stays at 0.
    for (const Case c : {Case{480, -20}, Case{568, 0}}) {
        // Each round builds a new shell, so the form has to be opened again and the earlier
        // reference is not used.
        makeShell(c.screenHeight);
        ItemFeedBackView& form = openFeedback();
        EXPECT_FLOAT_EQ(::top(form), 0);
        host->tap(testsupport::centreOnScreen(*form.tv));
        host->settle();
        EXPECT_FLOAT_EQ(::top(form), c.editingTop) << c.screenHeight;
        // The suggestion box stays above the keyboard.
        const Point boxBottom =
            form.tvContainerV->convertPointToView({0, height(*form.tvContainerV)}, nullptr);
        // Both values are in screen coordinates, where y grows downwards: the box's lower edge may
        // touch the keyboard's top but not pass it.
        EXPECT_LE(form.window()->convertPointToScreen(boxBottom).y, Keyboard::shared().frame().origin.y)
            << c.screenHeight;
        typeSuggestion(form, "拥堵");
        shotIfAsked("feedback-editing-" + std::to_string(int(c.screenHeight)));
        const Point box = testsupport::centreOnScreen(*form.tv);
        // Tapping outside the box ends the editing, and the form slides back to its resting place.
        host->tap({4, box.y});  // the background beside the box
        host->settle();
        EXPECT_FALSE(form.tv->isFirstResponder());
        EXPECT_FLOAT_EQ(::top(form), 0) << c.screenHeight;
    }
}

TEST_F(SettingsScreensTest, TheGuideShowsTheBundledPageAndItsSpinnerStops) {
    open(ItemHelpView::kClassName);
    auto* help = topScreenAs<ItemHelpView>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(topTitle(), "使用指南");
    ASSERT_TRUE(waitForMain([&] { return !help->webV->isLoading(); }));
    // The same words from another source: the bar's title belongs to the screen, while this one
    // comes from the page that was loaded.
    EXPECT_EQ(help->webV->title(), "使用指南");
    EXPECT_FALSE(help->actV->isAnimating());
    shotIfAsked("help-568");
}

TEST_F(SettingsScreensTest, AGuideThatCannotBeReadStillStopsTheSpinner) {
    const auto resources = AppHome::resources();
    // The folder is wrong only while the screen opens and looks for its page, and is put back
    // straight afterwards so that the rest of the test reads the real resources.
    AppHome::setResources(home() / "no-such-package");
    open(ItemHelpView::kClassName);
    AppHome::setResources(resources);
    auto* help = topScreenAs<ItemHelpView>();
    ASSERT_NE(help, nullptr);
    // A failed load has to end too; if the web view kept loading, this wait would fail before the
    // spinner is looked at.
    ASSERT_TRUE(waitForMain([&] { return !help->webV->isLoading(); }));
    EXPECT_FALSE(help->actV->isAnimating());
}

TEST_F(SettingsScreensTest, AboutShowsTheVersionTheDateAndTheTextWithEvenMargins) {
    install("2.0");
    open(ItemAboutView::kClassName);
    auto* about = topScreenAs<ItemAboutView>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(topTitle(), "关于我们");
    EXPECT_EQ(about->lbVerson->text(), "2.0");
    EXPECT_EQ(about->lbUpdateTime->text(), "2015.04.28");
    const platform::View& text = *about->lbContent;
    EXPECT_EQ(text.superview(), about->sc.get());
    EXPECT_FLOAT_EQ(left(text), ::top(text));
    // Counting the left margin twice shows that the right one equals it. With a margin of 10 in a
    // box 300 wide, the text would be 280 wide: 10 + 280 + 10.
    EXPECT_FLOAT_EQ(left(text) + width(text) + left(text), width(*about->sc));
    // The same margin lies below the text, inside the part that scrolls.
    EXPECT_FLOAT_EQ(float(about->sc->contentSize().height), bottom(text) + ::top(text));
    EXPECT_EQ(about->backSC->contentSize(), size(*about->mainView));
    shotIfAsked("about-568");
}

// Pixels of the window's picture in a column of screen points darker than the white box around them.
int darkPixelsInColumn(const Image& shot, int x, int top, int bottom) {
    // Only the lowest byte of each pixel is compared, and values under 200 count as dark. The row
    // at top is included and the one at bottom is not; the column and the rows must lie within the
    // picture.
    int dark = 0;
    for (int y = top; y < bottom; ++y) dark += (shot.pixel(x, y) & 0xFF) < 200;
    return dark;
}

// On the short screen the box ends between two paragraphs of the text, as if the text ended there: as the
// screen appears the box flashes its scroll bar, which then fades. On the tall one the text fits whole and
// no bar shows.
TEST_F(SettingsScreensTest, TheAboutBoxFlashesItsScrollBarWhereItsTextRunsOnBelowIt) {
    install("2.0");
    for (const double screenHeight : {480.0, 568.0}) {
        SCOPED_TRACE(screenHeight);
        makeShell(screenHeight);
        open(ItemAboutView::kClassName);
        auto* about = topScreenAs<ItemAboutView>();
        ASSERT_NE(about, nullptr);
        const bool runsOn = screenHeight == 480;
        // Confirms that the text really is longer than the box on the short screen only, which the
        // checks of the bar rest on.
        EXPECT_EQ(about->sc->contentSize().height > height(*about->sc), runsOn);
        const auto box = areaOnScreen(about->sc->layer(), about->sc->bounds());
        ASSERT_TRUE(box);
        // The middle of the bar: from the box's right edge inwards by the bar's inset and half its
        // thickness, cut to a whole pixel column.
        const int barColumn = int(box->maxX() - ScrollIndicators::kInset - ScrollIndicators::kThickness / 2);
        const auto darkInBarColumn = [&] {
            // At scale 1 one pixel is one screen point, so the box's coordinates can be used on
            // the picture unchanged.
            const auto shot = Renderer::snapshot(*GlobalObjEty::sharedWin(), 1);
            return darkPixelsInColumn(*shot, barColumn, int(box->minY()), int(box->maxY()));
        };
        if (runsOn) {
            // The dark pixels of the column add up to the bar's length, which has to be at least
            // the shortest one allowed.
            EXPECT_GE(darkInBarColumn(), int(ScrollIndicators::kMinimumLength)) << "the bar shows";
        } else {
            EXPECT_EQ(darkInBarColumn(), 0);
        }
        // Taken before the wait, while the bar can still be seen.
        shotIfAsked("about-box-" + std::to_string(int(screenHeight)));
        host->wait(ScrollIndicators::kHoldSeconds);
        host->settle();
        EXPECT_EQ(darkInBarColumn(), 0) << "the bar has faded";
        // The faded bar is gone from the view as well as from the picture. On the tall screen
        // there must be none either.
        EXPECT_EQ(about->sc->scrollIndicators().vertical(), nullptr);
    }
}

TEST_F(SettingsScreensTest, EveryScreenFitsAShortAndATallScreen) {
    struct Case {
        const char* className;
        const char* shot;
    };
    const Case cases[] = {{ItemSettingNewView::kClassName, "settings"},
                          {ItemFeedBackView::kClassName, "feedback"},
                          {ItemHelpView::kClassName, "help"},
                          {ItemAboutView::kClassName, "about"}};
    install("2.0");
    for (const double screenHeight : {480.0, 568.0}) {
        makeShell(screenHeight);
        for (const Case& c : cases) {
            open(c.className);
            CommonView* screen = topScreen();
            ASSERT_NE(screen, nullptr);
            // The guide loads a page, so measuring waits until all such work is done.
            ASSERT_TRUE(testsupport::waitUntilQuiet());
            host->settle();
            // Nothing the screen shows reaches past the bottom of the screen.
            for (const auto& part : screen->subviews()) {
                // Only the screen's direct parts are measured, and a hidden one may reach
                // anywhere.
                if (part->isHidden()) continue;
                const Point corner = part->convertPointToView({0, part->bounds().height()}, nullptr);
                // The part's lower edge in screen coordinates; the hundredth of a point allows for
                // rounding.
                EXPECT_LE(screen->window()->convertPointToScreen(corner).y, screenHeight + 0.01)
                    << c.className << " at " << screenHeight;
            }
            shotIfAsked(std::string(c.shot) + "-" + std::to_string(int(screenHeight)));
            // Goes back, so that the next screen opens from the home page again.
            screen->parentNaviCommoncontroller()->back();
            settleNavigation();
        }
    }
}
