/*
 * Runs the model's question, message and phone prompts on a headless window and answers them by
 * tapping. The calls return before an answer is given, so a test lets the host settle, finds the
 * boxes among the window's subviews, taps a button by its title and settles again before checking
 * which block ran or what was dialled.
 */
#include "model/EtyModal.h"
#include "platform/services/PhoneCall.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "tests/support/ViewSearch.h"
#include "tests/ui/ScreenTestFixture.h"
#include "ui/QueryPopView.h"

using namespace platform;
using Strings = std::vector<std::string>;

namespace {

class ModelPromptsTest : public testsupport::ScreenTest {
protected:
    // The question boxes on the main window, bottom first.
    std::vector<QueryPopView*> boxes() const {
        std::vector<QueryPopView*> found;
        // Subviews run from bottom to top, so back() is the box on top. The pointers don't own
        // their boxes, so tests ask again after each change.
        for (const auto& child : window->subviews())
            if (auto* box = dynamic_cast<QueryPopView*>(child.get())) found.push_back(box);
        return found;
    }
    // Taps the button with this title on the top box.
    void tapButton(const std::string& title) {
        // Needs at least one box on the window, since back() on an empty vector is undefined.
        Button* button = testsupport::buttonTitled(*boxes().back(), title);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(button, nullptr) << "no button " << title;
        host->tap(centreOf(*button));
    }
};

}  // namespace

TEST_F(ModelPromptsTest, QuestionSitsAboveTheCentreIgnoresTheBackgroundAndAnswersOnce) {
    Strings answers;
    EtyModal::proccessQueryWithContent(
        "确认删除缓存？", "确定", "取消", [&] { answers.push_back("confirm"); },
        [&] { answers.push_back("cancel"); });
    host->settle();
    ASSERT_EQ(boxes().size(), 1u);
    const Rect frame = boxes()[0]->frame();
    EXPECT_EQ(frame.minX(), 20);
    // The window's middle is 284 and the box sits 20 higher, at 264; half a point is left for
    // rounding.
    EXPECT_NEAR(frame.midY(), 568 / 2.0 - 20, 0.5);

    host->tap({160, 40});  // the dimmed background
    host->settle();
    EXPECT_EQ(boxes().size(), 1u);

    tapButton("确定");
    // Without settling in between, the box is still on the window and its button can be found, yet
    // the answer must not be given twice.
    tapButton("确定");  // while it fades
    host->settle();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(answers, (Strings{"confirm"}));
}

TEST_F(ModelPromptsTest, ShortQuestionConfirmsWithItsOwnTitlesAndCancelOnlyCloses) {
    int confirmed = 0;
    EtyModal::proccessQueryWithContent("检测到有新版本:v2.1", [&] { ++confirmed; });
    host->settle();
    // This form takes no titles: its buttons read 返回 and 确认, unlike the 取消 and 确定 passed in above.
    tapButton("返回");
    host->settle();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(confirmed, 0);
    EtyModal::proccessQueryWithContent("检测到有新版本:v2.1", [&] { ++confirmed; });
    host->settle();
    tapButton("确认");
    host->settle();
    EXPECT_EQ(confirmed, 1);
}

TEST_F(ModelPromptsTest, MessagesAreNotQueuedTheLaterShowsOnTop) {
    EtyModal::proccessQueryWithAlertContent("网络连接失败");
    EtyModal::proccessQueryWithAlertContent("已是最新版本");
    host->settle();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1]->lbContent().text(), "已是最新版本");
    // Both boxes have this button; the tap goes to the later one on top, leaving the first
    // message.
    tapButton("返回");
    host->settle();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->lbContent().text(), "网络连接失败");
}

TEST_F(ModelPromptsTest, OneNumberIsDialledAtOnceAndSeveralAreOfferedInASheet) {
    auto& phone = platform::PhoneCall::shared();
    // The phone object is shared, so an earlier number would otherwise still be there to satisfy
    // or upset the checks.
    phone.reset();
    EtyModal::proccessPhoneWithNum("  0571-8888 6666 \n");
    ASSERT_TRUE(phone.lastDialledAddress());
    // Spaces, hyphen and line break are dropped before dialling; searching for the digits leaves
    // the rest of the address open.
    EXPECT_NE(phone.lastDialledAddress()->find("057188886666"), std::string::npos);

    phone.reset();
    // The comma separates two numbers. The sheet shows them as written, and nothing is dialled
    // until one is picked.
    EtyModal::proccessPhoneWithNum("0571-1234 5678,0571-8765 4321");
    host->settle();
    EXPECT_FALSE(phone.lastDialledAddress());
    EXPECT_TRUE(host->findText("选择电话"));
    const auto second = host->findText("0571-8765 4321");
    ASSERT_TRUE(second);
    host->tap(*second);
    host->settle();
    ASSERT_TRUE(phone.lastDialledAddress());
    EXPECT_NE(phone.lastDialledAddress()->find("057187654321"), std::string::npos);
    EXPECT_FALSE(host->findText("选择电话"));
}
