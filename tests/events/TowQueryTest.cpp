/*
 * Drives the tow search form and its detail screen as a person would, by tapping and typing,
 * against the local sample server. openForm brings up the form with its first captcha, query fills
 * and sends it, and the tests then read what the server received, the toast, the picture shown and
 * the screen on top. Some tests let the server answer by itself, others replace its reply through
 * answerQueryWith to fix what the form must make of it. The server, its handlers and the API
 * address are shared state, so they have to be set before the tap that sends the request.
 */
#include "api/ApiConfig.h"
#include "events/EtyCarInfoCell.h"
#include "events/ItemIllParkTrailDetailView.h"
#include "events/ItemIllParkTrailSearchView.h"
#include "model/EtyCarInfo.h"
#include "model/GlobalFunction.h"
#include "model/ServedCity.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/events/OutsideQueryFixture.h"
#include "tools/sample-server/TowQueryHandlers.h"
#include "ui/ZelFlatPicker.h"
#include "ui/ZelTableView.h"
#include "ui/ZelTextField.h"

#include <algorithm>

using platform::Json;
using sampleserver::Answer;

namespace {

// Tests cut or join it by its size in bytes, not characters: in UTF-8 it takes three, so substr(3)
// of "岭A11111" leaves "A11111".
const std::string kProvince = "岭";  // the first character of the city's plate prefix

class TowQueryTest : public outsidequery::OutsideQueryTest {
protected:
    // One test points the API at a port that does not answer. The address goes back to the sample
    // server before the base class tears down, so that neither it nor the next test inherits the
    // dead one.
    void TearDown() override {
        setApiServerHost("127.0.0.1:" + std::to_string(server().port()));
        OutsideQueryTest::TearDown();
    }
    // Opens the form and lets its first captcha arrive.
    std::shared_ptr<ItemIllParkTrailSearchView> openForm() {
        auto form = open<ItemIllParkTrailSearchView>(ItemIllParkTrailSearchView::kClassName);
        EXPECT_NE(form, nullptr);
        // Without this wait a test could read the captcha picture or the server's newest captcha
        // text before the form's own request had been answered.
        settleRequests();
        return form;
    }
    // Fills the number and the captcha and queries; returns once the busy sign has gone.
    void query(ItemIllParkTrailSearchView& form, const std::string& number, const std::string& captcha) {
        // An empty argument leaves its field untouched, so a test can type something beforehand
        // and have it sent as it stands.
        if (!number.empty()) typeInto(*form.tfCarNum, number);
        if (!captcha.empty()) typeInto(*form.tfYanZheng, captcha);
        tap(*form.btnSearch);
        // The request ends off the test's own call, so the busy sign going away marks the end. A
        // fatal assertion in this helper leaves only the helper, and the calling test goes on to
        // its own checks.
        ASSERT_TRUE(waitForMain([] { return !platform::ProgressHUD::isVisible(); }));
        rest();
    }
    // Opens a chooser by its box, turns its wheel to the entry and confirms.
    void choose(platform::View& box, const std::string& entry, const std::vector<std::string>& list) {
        tap(box);
        rest();
        // The wheel is looked for in the whole window, not under the form, and only once the tap
        // has settled, since the tap is what brings it up.
        auto* picker = testsupport::subviewOfType<ZelFlatPicker>(*window);
        ASSERT_NE(picker, nullptr);
        // The row is the entry's position in the list, so the list passed in must be the one the
        // wheel was filled from, in the same order. An entry that is missing fails here and does
        // not select a wrong row.
        const auto row = std::ranges::find(list, entry);
        ASSERT_NE(row, list.end()) << entry;
        picker->selectRow(int(row - list.begin()), 0, false);
        tapText("确认");
        rest();
    }
    // The value column of the detail screen, row by row.
    static std::vector<std::string> detailValues(const ItemIllParkTrailDetailView& detail) {
        std::vector<std::string> values;
        const auto& table = *detail.tbView->getInnerTableView();
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            // The table is asked for each cell in turn. A row with no cell of this type yields a
            // placeholder, so later values keep their index and the result has as many entries as
            // the table has rows.
            auto* cell = dynamic_cast<EtyCarInfoCell*>(table.cellForRowAtIndexPath({0, row}));
            values.push_back(cell ? cell->lbContent->text() : "<not shown>");
        }
        return values;
    }
    // Only plate, type and place vary, which is enough to tell two records apart. The other values
    // are fixed, and the test that compares the whole detail column repeats them literally.
    static Json record(const std::string& plate, const std::string& type, const std::string& place) {
        return Json::object({{"hphm", plate},
                             {"hpzl", type},
                             {"pic", ""},
                             {"stopaddress", "城东停车场"},
                             {"voilation", "违反规定停放"},
                             {"wfdz", place},
                             {"wfsj", "2026-12-01"},
                             {"zfdw", "城东大队"},
                             {"zfsj", "2026-12-01 09:30"}});
    }
    // The handler keeps its own copy of the answer because it runs after this call has returned.
    // It ignores the request, so with it in place neither the plate nor the captcha decides the
    // outcome.
    static void answerQueryWith(Answer answer) {
        server().handle("tuoche/query", [answer](const sampleserver::Request&) { return answer; });
    }
};

TEST_F(TowQueryTest, TheDefaultsAndTheTypedTextsAreSentAsTyped) {
    auto form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->titleString(), "违停拖车查询");
    EXPECT_EQ(form->tfCarType->text(), "小型汽车(蓝牌)");
    EXPECT_EQ(form->tfCarNumHead->text(), kProvince);
    // The number is raised to upper case on entry, whereas the captcha below must arrive with its
    // mixed case intact.
    query(*form, "a12345b", "xY7k");  // a seventh character cannot be typed
    EXPECT_EQ(form->tfCarNum->text(), "A12345");
    const auto sent = lastRequest("tuoche/query");
    ASSERT_TRUE(sent);
    // The number travels with the province character in front, as "岭A12345", though the form shows
    // the two in separate fields.
    EXPECT_EQ(sent->field("hphm"), kProvince + "A12345");
    EXPECT_EQ(sent->field("hpzl"), "02");
    EXPECT_EQ(sent->field("captcha"), "xY7k");
    EXPECT_EQ(toast(), "验证码错误");
    EXPECT_EQ(topScreen<ItemIllParkTrailSearchView>(), form);
}

// One form serves all the rounds, so a choice also has to replace the one confirmed before it, not
// just the default.
TEST_F(TowQueryTest, EachChosenPlateTypeSendsItsCode) {
    struct Case {
        const char* title;
        const char* code;
    };
    auto form = openForm();
    ASSERT_NE(form, nullptr);
    for (const auto& [title, code] :
         {Case{"出租标志", "99"}, Case{"军牌", "25"}, Case{"外籍汽车(黑牌)", "06"}}) {
        choose(*form->tfCarTypeView, title, form->listCarType);
        EXPECT_EQ(form->tfCarType->text(), title);
        // The previous round's texts are still the form's to keep, so both fields are emptied
        // before query types into them again.
        form->tfCarNum->setText("");
        form->tfYanZheng->setText("");
        query(*form, "A12345", "ABCD");
        const auto sent = lastRequest("tuoche/query");
        ASSERT_TRUE(sent) << title;
        EXPECT_EQ(sent->field("hpzl"), code) << title;
    }
}

// The plate is checked before the captcha, so the empty form complains of the plate alone. A
// single space passes the first check, which shows the text is not trimmed, and the complaint
// moves on to the captcha.
TEST_F(TowQueryTest, MissingInputIsRefusedBeforeAnythingIsSentButASpaceIsAPlate) {
    auto form = openForm();
    ASSERT_NE(form, nullptr);
    tap(*form->btnSearch);
    EXPECT_EQ(closeAlert(), "请输入车牌");
    typeInto(*form->tfCarNum, " ");
    tap(*form->btnSearch);
    EXPECT_EQ(closeAlert(), "请输入验证码");
    // A request sent by mistake needs time to reach the server. Looking at once would find none
    // and prove nothing.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(requestsTo("tuoche/query").empty());
    // The empty number keeps the space typed above, so it is what gets sent after the province.
    query(*form, "", "ABCD");
    const auto sent = lastRequest("tuoche/query");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field("hphm"), kProvince + " ");
}

TEST_F(TowQueryTest, AFoundVehicleOpensTheDetailOfItsFirstRecord) {
    const sampleserver::TowedPlate towed = sampleserver::towedPlates().front();  // towed twice
    auto form = openForm();
    ASSERT_NE(form, nullptr);
    // The captcha text is read only after the form has fetched its picture, as the server's newest
    // one is then the one this form shows.
    query(*form, towed.number.substr(kProvince.size()), sampleserver::newestCaptchaText());
    auto detail = topScreen<ItemIllParkTrailDetailView>();
    ASSERT_NE(detail, nullptr) << toast();
    EXPECT_EQ(detail->titleString(), towed.number);
    EXPECT_EQ(detail->titles, (std::vector<std::string>{"车牌种类", "车牌号码", "违法行为", "违法地点",
                                                        "违法日期", "停车场", "执法单位", "执法时间"}));
    const auto values = detailValues(*detail);
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values[0], "小型汽车(蓝牌)");
    EXPECT_EQ(values[1], towed.number);
    // The root, the form and one detail make three. A detail for each of the two records would
    // make four.
    EXPECT_EQ(navigation->viewControllers().size(), 3u);  // one detail, for the first record only
}

TEST_F(TowQueryTest, OkInAnyCaseOpensTheFirstOfTwoRecords) {
    for (const char* status : {"ok", "OK", "oK"}) {
        // The second record differs in plate, type and place, so opening the wrong one shows up in
        // the title and in the column.
        answerQueryWith(Answer::withEnvelope(Json::object(
            {{"status", status},
             {"data",
              Json::array({record("岭A11111", "06", "第一处"), record("岭A22222", "02", "第二处")})}})));
        auto form = openForm();
        ASSERT_NE(form, nullptr);
        query(*form, "A11111", "ABCD");
        auto detail = topScreen<ItemIllParkTrailDetailView>();
        ASSERT_NE(detail, nullptr) << status;
        EXPECT_EQ(detail->titleString(), "岭A11111") << status;
        // The type code 06 appears as its title, while the other fields appear as sent.
        EXPECT_EQ(detailValues(*detail),
                  (std::vector<std::string>{"外籍汽车(黑牌)", "岭A11111", "违反规定停放", "第一处",
                                            "2026-12-01", "城东停车场", "城东大队", "2026-12-01 09:30"}))
            << status;
        // Each round opens a form of its own, so the stack goes back to the root first.
        navigation->popToRootViewController(false);
        rest();
    }
}

TEST_F(TowQueryTest, AnswersWithoutARecordSayWhatWentWrongAndOpenNothing) {
    struct Case {
        Answer answer;
        const char* shown;
    };
    // Status is ok in each of these, so the shape of the data alone decides the outcome: no list,
    // an empty one, an entry that is no object, or an object without a usable plate.
    const auto envelope = [](Json data) {
        return Answer::withEnvelope(Json::object({{"status", "ok"}, {"data", data}}));
    };
    // Three outcomes are told apart. A refusal shows the server's own words, a JSON body without a
    // usable record reads as a failed fetch, and a bad HTTP status or a body that is not JSON
    // reads as a network failure, even when a 500 carries an ok status inside.
    const Case cases[] = {
        {Answer::raw(200, "application/json", "null"), "获取失败"},
        {Answer::raw(200, "application/json", ""), "获取失败"},
        {Answer::raw(200, "application/json", "[1, 2]"), "获取失败"},
        {envelope(Json::array()), "获取失败"},
        {envelope(Json()), "获取失败"},
        {envelope(Json("none")), "获取失败"},
        {envelope(Json::array({Json("岭A11111")})), "获取失败"},
        {envelope(Json::array({Json::object({{"hpzl", "02"}})})), "获取失败"},
        {envelope(Json::array({Json::object({{"hphm", Json()}})})), "获取失败"},
        {Answer::refused("验证码错误"), "验证码错误"},
        {Answer::withEnvelope(Json::object({{"status", "ERR"}})), "获取失败"},
        {Answer::raw(200, "text/html", "<p>维护中</p>"), "网络连接失败"},
        {Answer::raw(500, "application/json", "{\"status\":\"ok\"}"), "网络连接失败"},
        // A body that is not JSON is no answer, though a JSON null is an empty one.
        {Answer::raw(200, "application/json", "{\"status\":"), "网络连接失败"},
        {Answer::raw(200, "application/json", "Fatal error: database connection failed"), "网络连接失败"},
    };
    auto form = openForm();
    ASSERT_NE(form, nullptr);
    typeInto(*form->tfCarNum, "A12345");
    typeInto(*form->tfYanZheng, "ABCD");
    for (const auto& [answer, shown] : cases) {
        answerQueryWith(answer);
        // Neighbouring cases expect the same words, so a toast left over from the previous round
        // could pass for this one's.
        ZelHudView::dismiss();
        rest();
        tap(*form->btnSearch);
        ASSERT_TRUE(waitForMain([] { return !platform::ProgressHUD::isVisible(); }));
        EXPECT_EQ(toast(), shown) << answer.bodyText();
        EXPECT_EQ(topScreen<ItemIllParkTrailSearchView>(), form) << answer.bodyText();
    }
}

TEST_F(TowQueryTest, NoAnswerSaysTheNetworkFailedAndFreesTheScreen) {
    auto form = openForm();
    ASSERT_NE(form, nullptr);
    // Changed only after the form has opened, so the captcha still arrives and the query is the
    // request that fails.
    setApiServerHost("127.0.0.1:1");  // nobody listens there
    query(*form, "A12345", "ABCD");
    EXPECT_EQ(toast(), "网络连接失败");
    EXPECT_FALSE(platform::ProgressHUD::isVisible());
}

TEST_F(TowQueryTest, TheCaptchaIsRenewedOnlyByATapOnItsPicture) {
    auto form = openForm();
    ASSERT_NE(form, nullptr);
    const auto first = form->imgVYanZheng->image();
    ASSERT_NE(first, nullptr);
    query(*form, "A12345", "ABCD");
    // Still the one fetch made on opening: a query that fails does not ask for a new picture.
    EXPECT_EQ(requestsTo("tuoche/fetchCaptchaImage").size(), 1u);
    EXPECT_EQ(form->imgVYanZheng->image(), first);

    tap(*form->imgVYanZheng);
    settleRequests();
    EXPECT_EQ(requestsTo("tuoche/fetchCaptchaImage").size(), 2u);
    const auto second = form->imgVYanZheng->image();
    EXPECT_NE(second, first);
    EXPECT_NE(second, nullptr);

    server().setFault("tuoche/fetchCaptchaImage", sampleserver::Fault::Refused);
    tap(*form->imgVYanZheng);
    settleRequests();
    EXPECT_EQ(form->imgVYanZheng->image(), second);  // a failed fetch keeps the picture
}

TEST_F(TowQueryTest, TheProvinceChooserOpensOnTheCitysOwnThenOnTheLastConfirmedChoice) {
    auto form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->listCarHead.empty());
    EXPECT_EQ(form->listCarHead.front(), kProvince);  // first, though no mainland abbreviation
    EXPECT_EQ(form->listCarHead.size(), 32u);
    // Opens the chooser and leaves it open, so the caller has to close it before opening it again.
    // The selected row is turned back into its text through the form's own list.
    const auto highlighted = [&] {
        tap(*form->tfCarNumHeadView);
        rest();
        auto* picker = testsupport::subviewOfType<ZelFlatPicker>(*window);
        return picker ? form->listCarHead[size_t(picker->selectedRowInComponent(0))] : std::string("<none>");
    };
    EXPECT_EQ(highlighted(), kProvince);
    tapText("返回");
    rest();
    choose(*form->tfCarNumHeadView, "浙", form->listCarHead);
    EXPECT_EQ(form->tfCarNumHead->text(), "浙");
    EXPECT_EQ(highlighted(), "浙");
    tapText("返回");  // cancelling keeps the choice
    rest();
    EXPECT_EQ(form->getCurrentSelectedCarHead(), "浙");
    query(*form, "A12345", "ABCD");
    EXPECT_EQ(lastRequest("tuoche/query")->field("hphm"), "浙A12345");
}

TEST_F(TowQueryTest, PlateTypeTitlesFollowTheirCodes) {
    struct Case {
        Json code;
        const char* title;
    };
    const Case cases[] = {{Json("06"), "外籍汽车(黑牌)"}, {Json("99"), "出租标志"}, {Json("25"), "军牌"},
                          {Json("02"), "小型汽车(蓝牌)"}, {Json("98"), ""},         {Json(), ""}};
    for (const auto& [code, title] : cases)
        EXPECT_EQ(ItemIllParkTrailSearchView::convertTypeByCode(code), title) << code.dump();
    EXPECT_EQ(ItemIllParkTrailSearchView::convertCodeByType("自行车"), "26");
    // Titles are matched exactly, and one that is unknown gives an empty code, just as an unknown
    // or null code gives an empty title above.
    EXPECT_EQ(ItemIllParkTrailSearchView::convertCodeByType("小型汽车（蓝牌）"),
              "");  // not ASCII parentheses
    EXPECT_EQ(ItemIllParkTrailSearchView::plateTypeTitles().size(), 28u);
}

TEST_F(TowQueryTest, FormAndDetailShowWhatWasTypedAndFoundOnBothHeights) {
    expectShownAtBothHeights("tow-query",
                             [this] {
                                 auto form = openForm();
                                 ASSERT_NE(form, nullptr);
                                 typeInto(*form->tfCarNum, "A12345");
                                 typeInto(*form->tfYanZheng, "ABCD");
                                 GlobalFunction::hideKeyBoard();
                             },
                             {"违停拖车查询", "小型汽车(蓝牌)", kProvince, "A12345", "ABCD"});
    const sampleserver::TowedPlate towed = sampleserver::towedPlates().front();
    expectShownAtBothHeights("tow-detail",
                             [&] {
                                 auto form = openForm();
                                 ASSERT_NE(form, nullptr);
                                 // Read inside the lambda, because each form opened fetches a
                                 // captcha of its own and an earlier text would no longer match.
                                 query(*form, towed.number.substr(kProvince.size()),
                                       sampleserver::newestCaptchaText());
                                 ASSERT_NE(topScreen<ItemIllParkTrailDetailView>(), nullptr);
                             },
                             {towed.number, "车牌种类", "小型汽车(蓝牌)", "停车场", "执法时间"});
}

TEST_F(TowQueryTest, ReturnInTheCaptchaFieldQueriesAsTheButtonDoes) {
    auto form = openForm();
    ASSERT_NE(form, nullptr);
    typeInto(*form->tfCarNum, "A12345");
    // The line break stands for the return key. It triggers the query and must not end up in the
    // captcha that is sent, as the comparison below checks.
    typeInto(*form->tfYanZheng, sampleserver::newestCaptchaText() + "\n");
    ASSERT_TRUE(waitForMain([] { return !platform::ProgressHUD::isVisible(); }));
    rest();
    const auto sent = lastRequest("tuoche/query");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field("captcha"), sampleserver::newestCaptchaText());
    // This toast also proves the captcha was accepted, since a wrong one would have shown its own
    // message.
    EXPECT_EQ(toast(), "获取失败") << "a plate never towed has no record";
    EXPECT_EQ(topScreen<ItemIllParkTrailSearchView>(), form);
}

}  // namespace
