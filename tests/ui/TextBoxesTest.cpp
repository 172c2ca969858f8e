/*
 * Checks bordered text boxes and a text view with a placeholder, by layout and by typing through
 * the headless host. A tap gives a field the focus, and the typed keys then go to it, so each tap
 * must come before its typing. Both tests pause at telling moments to save a picture when one is
 * asked for.
 */
#include "platform/ui/controls/TextField.h"
#include "tests/ui/WidgetTest.h"
#include "ui/TextFieldBorderView.h"
#include "ui/TextFieldBorderView2.h"
#include "ui/UIPlaceHolderTextView.h"
#include "ui/ZelTextField.h"

using namespace platform;

using TextBoxesTest = testsupport::WidgetTest;

TEST_F(TextBoxesTest, BorderedBoxHoldsItsFieldInsideAFourPointMarginAndFollowsItsWidth) {
    auto box = std::make_shared<TextFieldBorderView>(Rect::make(20, 80, 200, 36));
    auto plateBox = std::make_shared<TextFieldBorderView2>(Rect::make(20, 130, 200, 36));
    page->addSubview(box);
    page->addSubview(plateBox);
    EXPECT_EQ(box->getContentTextField().frame(), Rect::make(4, 4, 192, 28));
    EXPECT_DOUBLE_EQ(box->layer().cornerRadius(), 4);
    EXPECT_DOUBLE_EQ(box->layer().borderWidth(), 1);
    box->setFrame(Rect::make(20, 80, 280, 36));
    EXPECT_EQ(box->getContentTextField().frame(), Rect::make(4, 4, 272, 28));
    // The left margin is added to the fixed 4 points, giving x 34, while the width stays as it
    // was.
    box->confiTextFieldLeftMargin(30);
    EXPECT_EQ(box->getContentTextField().frame(), Rect::make(34, 4, 272, 28));

    // The second kind's field keeps its rules while typed into through the box.
    plateBox->getContentTextField().setLimitLen(5);
    plateBox->getContentTextField().setInputCharType(2);
    plateBox->confiPlaceHold("请输入车牌号码");
    host->tap({120, 148});
    // Input type 2 turns the letter into a capital, and the limit of 5 drops the last three
    // digits.
    host->type("a1234567");
    EXPECT_EQ(plateBox->getContentTextField().text(), "A1234");

    box->getContentTextField().setText("岭A12345");
    box->confiReadOnly();
    EXPECT_EQ(box->backgroundColor(), Color::white(0.9, 1));
    // The plate field has had the focus since the typing above. It must keep it, so the tap on the
    // read-only box may neither take the focus nor end the editing.
    host->tap({120, 98});
    EXPECT_FALSE(box->getContentTextField().isEditing()) << "read-only";
    EXPECT_TRUE(plateBox->getContentTextField().isEditing()) << "the tap went past the disabled field";
    plateBox->getContentTextField().setText("");
    shotIfAsked("TextFieldBorderViews");
}

TEST_F(TextBoxesTest, PlaceholderShowsOnlyWhileTheTextIsEmpty) {
    auto view = std::make_shared<UIPlaceHolderTextView>(Rect::make(20, 80, 280, 120));
    view->layer().setBorderWidth(1);
    view->layer().setBorderColor(Color::white(0.8, 1));
    // Called by hand because the view is built in code. This call supplies the prompt; the plain
    // view further down skips it and gets no label.
    view->awakeFromNib();
    page->addSubview(view);
    view->setText("");
    window->layoutIfNeeded();
    // The same label is read through all the typing below, so the view must hide it by its alpha
    // and not remove or rebuild it.
    auto* label = dynamic_cast<Label*>(view->viewWithTag(UIPlaceHolderTextView::kPlaceholderTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), UIPlaceHolderTextView::kFeedbackPrompt);
    EXPECT_DOUBLE_EQ(label->alpha(), 1);
    EXPECT_EQ(label->frame().origin, (Point{8, 8}));
    shotIfAsked("UIPlaceHolderTextView-empty");

    host->tap({160, 140});
    host->type("路");
    EXPECT_DOUBLE_EQ(label->alpha(), 0) << "hidden with the first character";
    host->pressBackspace();
    EXPECT_DOUBLE_EQ(label->alpha(), 1) << "back with the last one gone";
    host->type("路口信号灯不亮");
    shotIfAsked("UIPlaceHolderTextView-typed");

    auto plain = std::make_shared<UIPlaceHolderTextView>(Rect::make(20, 220, 280, 80));
    page->addSubview(plain);
    plain->setText("");
    window->layoutIfNeeded();
    EXPECT_FALSE(plain->viewWithTag(UIPlaceHolderTextView::kPlaceholderTag)) << "no prompt, no label";
}
