#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SearchBar.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/text/FirstResponder.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/Pasteboard.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/Contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

// Answers every question of fields and views, logs them as "<name> <question>", refuses edits that would
// make the text longer than `limit` UTF-16 units, and resigns on Return when asked to.
class RecordingDelegate : public TextFieldDelegate, public TextViewDelegate {
public:
    explicit RecordingDelegate(std::string name) : name_(std::move(name)) {}

    Strings* log = nullptr;
    std::size_t limit = 100;
    bool allowsBegin = true;
    bool allowsEnd = true;
    bool resignsOnReturn = false;
    std::vector<TextRange> ranges;

    bool textFieldShouldBeginEditing(TextField&) override { return note("shouldBegin", allowsBegin); }
    void textFieldDidBeginEditing(TextField&) override { note("didBegin", true); }
    bool textFieldShouldEndEditing(TextField&) override { return note("shouldEnd", allowsEnd); }
    void textFieldDidEndEditing(TextField&) override { note("didEnd", true); }
    bool textFieldShouldChangeCharactersInRange(TextField& field, TextRange range,
                                                const std::string& replacement) override {
        return fits(field.text(), range, replacement);
    }
    bool textFieldShouldReturn(TextField& field) override {
        if (resignsOnReturn) field.resignFirstResponder();
        return note("shouldReturn", true);
    }

    bool textViewShouldBeginEditing(TextView&) override { return note("shouldBegin", allowsBegin); }
    void textViewDidBeginEditing(TextView&) override { note("didBegin", true); }
    bool textViewShouldEndEditing(TextView&) override { return note("shouldEnd", allowsEnd); }
    void textViewDidEndEditing(TextView&) override { note("didEnd", true); }
    // Like the feedback box: a typed Return alone closes the keyboard instead of breaking the line.
    bool textViewShouldChangeTextInRange(TextView& view, TextRange range,
                                         const std::string& replacement) override {
        if (resignsOnReturn && replacement == "\n") return !view.resignFirstResponder();
        return fits(view.text(), range, replacement);
    }
    void textViewDidChange(TextView& view) override { note("didChange " + view.text(), true); }

private:
    bool note(const std::string& what, bool answer) {
        if (log) log->push_back(name_ + " " + what);
        return answer;
    }
    bool fits(const std::string& text, TextRange range, const std::string& replacement) {
        ranges.push_back(range);
        return utf16Length(utf16ReplaceRange(text, range.location, range.length, replacement)) <= limit;
    }

    std::string name_;
};

// A window with two fields, (10, 100) and (10, 150), 200 x 40, and a text view (10, 200, 300, 100); the
// host's typed text goes to the keyboard.
class TextInputTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>();
        for (auto* field : {&first, &second}) {
            *field = std::make_shared<TextField>(Rect::make(10, field == &first ? 100 : 150, 200, 40));
            window->addSubview(*field);
        }
        textView = std::make_shared<TextView>(Rect::make(10, 200, 300, 100));
        window->addSubview(textView);
        first->setDelegate(&firstDelegate);
        second->setDelegate(&secondDelegate);
        textView->setDelegate(&viewDelegate);
        host = std::make_unique<HeadlessHost>(window);
        for (const char* name : {KeyboardWillShowNotification, KeyboardDidShowNotification,
                                 KeyboardWillHideNotification, KeyboardDidHideNotification})
            NotificationCenter::defaultCenter().addObserver(
                this, name, [this](const Notification& n) { log.push_back(n.name); });
    }
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(this);
        host.reset();
        first.reset();
        second.reset();
        textView.reset();
        window.reset();
        AppTest::TearDown();
    }
    void logDelegates() {
        for (auto* delegate : {&firstDelegate, &secondDelegate, &viewDelegate}) delegate->log = &log;
    }

    Strings log;
    RecordingDelegate firstDelegate{"first"}, secondDelegate{"second"}, viewDelegate{"view"};
    std::shared_ptr<Window> window;
    std::shared_ptr<TextField> first, second;
    std::shared_ptr<TextView> textView;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(TextInputTest, TypingStopsAtALimitCountedInUtf16Units) {
    struct Case {
        const char* typed;
        std::size_t limit;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdefgh", 6, "abcdef"},
        {"中国交通警察", 4, "中国交通"},
        {"a😀b", 2, "ab"},  // the emoji takes two units and does not fit; the b still does
        {"😀😀", 3, "😀"},
        {"京A😀12", 5, "京A😀1"},
    };
    for (TextInputView* input : std::initializer_list<TextInputView*>{first.get(), textView.get()}) {
        for (const auto& c : cases) {
            input->setText("");
            firstDelegate.limit = viewDelegate.limit = c.limit;
            ASSERT_TRUE(input->becomeFirstResponder());
            EXPECT_TRUE(host->type(c.typed));
            EXPECT_EQ(input->text(), c.expected) << c.typed;
        }
    }
    // A paste is one edit: too long, it is refused whole rather than cut.
    first->setText("ab");
    firstDelegate.limit = 6;
    ASSERT_TRUE(first->becomeFirstResponder());
    EXPECT_TRUE(Keyboard::shared().pasteText("cdefg"));
    EXPECT_EQ(first->text(), "ab");
    EXPECT_TRUE(Keyboard::shared().pasteText("中国交通"));
    EXPECT_EQ(first->text(), "ab中国交通");
}

TEST_F(TextInputTest, BackspaceDeletesTheLastCharacterWithItsWholeSurrogatePair) {
    first->setText("a😀中");
    ASSERT_TRUE(first->becomeFirstResponder());
    firstDelegate.ranges.clear();
    for (int i = 0; i < 4; ++i) Keyboard::shared().pressBackspace();
    EXPECT_EQ(first->text(), "");
    // The fourth press finds nothing to delete and asks nothing.
    EXPECT_EQ(firstDelegate.ranges, (std::vector<TextRange>{{3, 1}, {1, 2}, {0, 1}}));
}

TEST_F(TextInputTest, TapsMoveTheFocusBetweenFieldsWithTheKeyboardStayingUp) {
    logDelegates();
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_FALSE(Keyboard::shared().typeText("x"));  // nothing is first responder yet

    ASSERT_TRUE(host->tap({110, 120}));
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    EXPECT_EQ(Keyboard::shared().visibleHeight(), 216);
    EXPECT_EQ(Keyboard::shared().frame(), Rect::make(0, Screen::mainBounds().maxY() - 216, 320, 216));

    ASSERT_TRUE(host->tap({110, 170}));
    EXPECT_TRUE(second->isFirstResponder());
    EXPECT_EQ(log, (Strings{"first shouldBegin", "KeyboardWillShow", "KeyboardDidShow", "first didBegin",
                            "second shouldBegin", "first shouldEnd", "first didEnd", "second didBegin"}));

    // A field that will not end keeps the focus, unless the window forces the end.
    log.clear();
    secondDelegate.allowsEnd = false;
    EXPECT_FALSE(first->becomeFirstResponder());
    EXPECT_FALSE(FirstResponder::endEditing(*window, false));
    EXPECT_TRUE(second->isFirstResponder());
    EXPECT_TRUE(FirstResponder::endEditing(*window, true));
    EXPECT_EQ(FirstResponder::current(), nullptr);
    EXPECT_EQ(Keyboard::shared().visibleHeight(), 0);
    EXPECT_EQ(log, (Strings{"first shouldBegin", "second shouldEnd", "second shouldEnd", "KeyboardWillHide",
                            "KeyboardDidHide", "second didEnd"}));
}

TEST_F(TextInputTest, FocusIsRefusedOrEndedByTheFieldsState) {
    firstDelegate.allowsBegin = false;
    host->tap({110, 120});
    EXPECT_FALSE(first->isFirstResponder());

    second->setEnabled(false);
    host->tap({110, 170});
    EXPECT_FALSE(second->isFirstResponder());

    ASSERT_TRUE(textView->becomeFirstResponder());
    textView->removeFromSuperview();  // leaving the screen ends editing, asked or not
    EXPECT_EQ(FirstResponder::current(), nullptr);
    EXPECT_FALSE(Keyboard::shared().isVisible());

    auto loose = std::make_shared<TextField>(Rect::make(0, 0, 100, 30));  // in no window
    ASSERT_TRUE(loose->becomeFirstResponder());
    loose.reset();  // the last owner lets go while it edits
    EXPECT_EQ(FirstResponder::current(), nullptr);
    EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(TextInputTest, ReturnIsAQuestionForFieldsAndALineBreakForViews) {
    logDelegates();
    firstDelegate.resignsOnReturn = true;
    ASSERT_TRUE(first->becomeFirstResponder());
    host->type("ab\ncd");  // what follows Return has no first responder to go to
    EXPECT_EQ(first->text(), "ab");
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());

    ASSERT_TRUE(textView->becomeFirstResponder());
    host->type("a\nb");
    EXPECT_EQ(textView->text(), "a\nb");
    viewDelegate.resignsOnReturn = true;
    Keyboard::shared().pressReturn();
    EXPECT_EQ(textView->text(), "a\nb");
    EXPECT_FALSE(textView->isFirstResponder());
    EXPECT_EQ(std::count(log.begin(), log.end(), "view didEnd"), 1);
    EXPECT_EQ(log.back(), "view didEnd");
}

TEST_F(TextInputTest, TypedEditsAndClearsPostTheChangeNotificationButSetTextDoesNot) {
    std::vector<std::string> seen;
    for (const char* name : {TextFieldTextDidChangeNotification, TextViewTextDidChangeNotification}) {
        NotificationCenter::defaultCenter().addObserver(this, name, [&seen](const Notification& n) {
            const auto* field = std::any_cast<TextField*>(&n.object);
            const auto* view = std::any_cast<TextView*>(&n.object);
            seen.push_back(field ? (*field)->text() : view ? "view " + (*view)->text() : "?");
        });
    }
    first->setText("set");
    firstDelegate.limit = 2;
    first->setClearButtonMode(ClearButtonMode::WhileEditing);
    ASSERT_TRUE(host->tap({110, 120}));
    first->setText("");
    host->type("abc");  // the c is refused: no news
    // The clear button sits at the right end, centred: (10 + 200 - 5 - 19 / 2, 120) on the screen.
    EXPECT_EQ(first->clearButtonRect(), Rect::make(176, 10.5, 19, 19));
    ASSERT_TRUE(host->tap({195, 120}));
    EXPECT_EQ(first->text(), "");
    ASSERT_TRUE(textView->becomeFirstResponder());
    host->type("z");
    EXPECT_EQ(seen, (Strings{"a", "ab", "", "view z"}));
}

// Logs what a search bar reports.
class SearchLog : public SearchBarDelegate {
public:
    Strings log;
    void searchBarTextDidChange(SearchBar&, const std::string& text) override {
        log.push_back("text " + text);
    }
    void searchBarSearchButtonClicked(SearchBar&) override { log.push_back("search"); }
    void searchBarCancelButtonClicked(SearchBar&) override { log.push_back("cancel"); }
};

TEST_F(TextInputTest, SearchBarReportsTextSearchAndCancel) {
    auto bar = std::make_shared<SearchBar>(Rect::make(0, 20, 320, SearchBar::kHeight));
    SearchLog events;
    bar->setDelegate(&events);
    bar->setShowsCancelButton(true);
    window->addSubview(bar);
    window->layoutIfNeeded();
    EXPECT_TRUE(std::any_of(bar->subviews().begin(), bar->subviews().end(),
                            [](const auto& v) { return dynamic_cast<Button*>(v.get()) != nullptr; }));

    ASSERT_TRUE(bar->becomeFirstResponder());
    host->type("中a\n");
    Keyboard::shared().pressBackspace();
    EXPECT_TRUE(bar->isFirstResponder());  // the search button leaves the keyboard to the delegate
    ASSERT_TRUE(host->tap({290, 42}));
    EXPECT_EQ(events.log, (Strings{"text 中", "text 中a", "search", "text 中", "cancel"}));
    EXPECT_EQ(bar->text(), "中");
}

// The rows of the snapshot holding ink darker than `threshold`, and the darkest green value seen.
struct Ink {
    int top = -1;
    int bottom = -1;
    int darkest = 255;
};

Ink inkOf(const View& view, int threshold) {
    const auto shot = Renderer::snapshot(view, 1);
    Ink ink;
    for (int y = 0; y < shot->height(); ++y) {
        for (int x = 0; x < shot->width(); ++x) {
            const int green = int((shot->pixel(x, y) >> 8) & 0xFF);
            ink.darkest = std::min(ink.darkest, green);
            if (green >= threshold) continue;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
        }
    }
    return ink;
}

TEST_F(TextInputTest, FieldsDrawAGreyPlaceholderOrBlackTextCentredVerticallyByDefault) {
    first->setBackgroundColor({1, 1, 1, 1});
    first->setFont(Font::systemFont(14));
    first->setPlaceholder("请输入车牌号");
    const Ink placeholder = inkOf(*first, 240);
    EXPECT_GT(placeholder.darkest, 100);  // grey, never black
    EXPECT_GE(testsupport::contrastRatio(Color::white(placeholder.darkest / 255.0, 1), {1, 1, 1, 1}), 4.5)
        << "the placeholder is read easily on a white box";
    EXPECT_NEAR((placeholder.top + placeholder.bottom) / 2.0, 20, 3);

    first->setText("京A12345");
    const Ink text = inkOf(*first, 240);
    EXPECT_LT(text.darkest, 60);
    EXPECT_NEAR((text.top + text.bottom) / 2.0, 20, 3);

    first->setContentVerticalAlignment(ContentVerticalAlignment::Top);
    EXPECT_LT(inkOf(*first, 240).bottom, 20);

    textView->setBackgroundColor({1, 1, 1, 1});
    textView->setText("第一行\n第二行");
    const Ink lines = inkOf(*textView, 240);
    EXPECT_GE(lines.top, int(TextView::kTextInsetY));
    EXPECT_GT(lines.bottom - lines.top, Font::systemFont(12).lineHeight());  // two lines
}

// The pixel columns (at scale 2) where the caret is drawn: those that change when it blinks off. Leaves
// the caret shown again.
struct Columns {
    int first = -1;
    int last = -1;
    bool operator==(const Columns&) const = default;
};

Columns caretColumns(TextField& field, HeadlessHost& host) {
    EXPECT_TRUE(field.isCaretShown());
    const auto shown = Renderer::snapshot(field, 2);
    host.wait(TextInputView::kCaretBlinkInterval);
    EXPECT_FALSE(field.isCaretShown());
    const auto hidden = Renderer::snapshot(field, 2);
    host.wait(TextInputView::kCaretBlinkInterval);
    Columns caret;
    for (int x = 0; x < shown->width(); ++x) {
        for (int y = 0; y < shown->height(); ++y) {
            if (shown->pixel(x, y) == hidden->pixel(x, y)) continue;
            if (caret.first < 0) caret.first = x;
            caret.last = x;
        }
    }
    return caret;
}

// The first pixel column (at scale 2) right of `from` holding grey or black ink: neither white nor blue.
int firstInkColumn(const View& view, int from) {
    const auto shot = Renderer::snapshot(view, 2);
    for (int x = from; x < shot->width(); ++x) {
        for (int y = 0; y < shot->height(); ++y) {
            const std::uint32_t pixel = shot->pixel(x, y);
            const int red = int((pixel >> 16) & 0xFF), green = int((pixel >> 8) & 0xFF),
                      blue = int(pixel & 0xFF);
            if (green < 240 && blue - red < 40) return x;
        }
    }
    return -1;
}

// The caret of an empty field stands where it stands before a typed first character, and the
// placeholder starts clear of it: at least a pixel of white between the caret and the first stroke.
TEST_F(TextInputTest, AnEmptyFieldsCaretStandsJustBeforeThePlaceholderAsBeforeAFirstCharacter) {
    struct Case {
        TextBorderStyle style;
        const char* placeholder;
        double fontSize;
    };
    const Case cases[] = {{TextBorderStyle::None, "输入道路名称或拼音", 14},
                          {TextBorderStyle::RoundedRect, "便于我们回复您", 17},
                          {TextBorderStyle::None, "如 A12345", 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placeholder);
        first->setBorderStyle(c.style);
        first->setBackgroundColor({1, 1, 1, 1});
        first->setFont(Font::systemFont(c.fontSize));
        first->setPlaceholder(c.placeholder);
        first->setText("");
        ASSERT_TRUE(first->becomeFirstResponder());
        const Columns caret = caretColumns(*first, *host);
        ASSERT_GE(caret.first, 0);
        EXPECT_GE(firstInkColumn(*first, caret.first) - caret.last, 2);
        EXPECT_TRUE(
            host->shot(shotPath(std::string("empty-field-caret-") + std::to_string(int(c.fontSize)))));

        first->insertText(c.placeholder);
        first->moveCaret(CaretMove::LineStart);
        EXPECT_EQ(caretColumns(*first, *host), caret);
        first->resignFirstResponder();
    }
}

// Blue, as the focus ring and the caret are drawn: pixels of the view's snapshot that are clearly so.
int bluePixels(const View& view) {
    const auto shot = Renderer::snapshot(view, 1);
    int count = 0;
    for (int y = 0; y < shot->height(); ++y) {
        for (int x = 0; x < shot->width(); ++x) {
            const std::uint32_t pixel = shot->pixel(x, y);
            const int red = int((pixel >> 16) & 0xFF), blue = int(pixel & 0xFF);
            if (blue > 150 && red < 120) ++count;
        }
    }
    return count;
}

TEST_F(TextInputTest, EditingKeysMoveTheCaretAndEditWhereItIs) {
    const auto press = [&](EditingKey key, bool shift = false) {
        ASSERT_TRUE(host->pressEditingKey(key, shift));
    };
    first->setText("交通警察");
    ASSERT_TRUE(first->becomeFirstResponder());
    EXPECT_EQ(first->selectedRange(), (TextRange{4, 0}));  // typing goes on at the end
    press(EditingKey::Left);
    press(EditingKey::Left);
    host->type("X");
    EXPECT_EQ(first->text(), "交通X警察");
    press(EditingKey::Home);
    host->type("A");
    press(EditingKey::Delete);
    EXPECT_EQ(first->text(), "A通X警察");
    press(EditingKey::End);
    press(EditingKey::Delete);  // nothing after the caret
    host->pressBackspace();
    EXPECT_EQ(first->text(), "A通X警");
    press(EditingKey::Left, true);
    press(EditingKey::Left, true);
    EXPECT_EQ(first->selectedText(), "X警");
    host->type("Y");  // typing replaces the selection
    EXPECT_EQ(first->text(), "A通Y");
    press(EditingKey::Up);  // a field has one line: up goes to its start, down to its end
    EXPECT_EQ(first->selectedRange(), (TextRange{0, 0}));
    press(EditingKey::Down);
    EXPECT_EQ(first->selectedRange(), (TextRange{3, 0}));

    // A surrogate pair is one step and one deletion, whichever way.
    first->setText("a😀b");
    press(EditingKey::Left);
    press(EditingKey::Left);
    EXPECT_EQ(first->selectedRange(), (TextRange{1, 0}));
    press(EditingKey::Delete);
    EXPECT_EQ(first->text(), "ab");
    first->setSelectedRange({2, 0});  // inside a pair it would be; here it is simply the end
    EXPECT_EQ(first->selectedRange(), (TextRange{2, 0}));
    first->setText("😀");
    first->setSelectedRange({1, 0});
    EXPECT_EQ(first->selectedRange(), (TextRange{0, 0}));  // never between the halves of a pair

    // Without a first responder the keys go nowhere.
    first->resignFirstResponder();
    EXPECT_FALSE(host->pressEditingKey(EditingKey::Left));
}

TEST_F(TextInputTest, SelectAllCopyCutAndPasteGoThroughThePasteboard) {
    Pasteboard& pasteboard = Pasteboard::general();
    pasteboard.setString("");
    first->setText("京A12345");
    ASSERT_TRUE(first->becomeFirstResponder());
    host->pressEditingKey(EditingKey::Copy);  // nothing selected: the pasteboard keeps what it had
    EXPECT_EQ(pasteboard.string(), "");
    host->pressEditingKey(EditingKey::SelectAll);
    EXPECT_TRUE(host->shot(shotPath("field-all-selected")));
    host->pressEditingKey(EditingKey::Copy);
    EXPECT_EQ(pasteboard.string(), "京A12345");
    EXPECT_EQ(first->text(), "京A12345");
    host->pressEditingKey(EditingKey::Cut);
    EXPECT_EQ(first->text(), "");
    host->pressEditingKey(EditingKey::Paste);
    host->pressEditingKey(EditingKey::Left);
    host->pressEditingKey(EditingKey::Paste);
    EXPECT_EQ(first->text(), "京A1234京A123455");

    // A paste is one edit, asked for whole: too long for the field, it changes nothing.
    secondDelegate.limit = 4;
    ASSERT_TRUE(second->becomeFirstResponder());
    host->pressEditingKey(EditingKey::Paste);
    EXPECT_EQ(second->text(), "");
    pasteboard.setString("");
}

TEST_F(TextInputTest, TextViewKeepsTheCaretInSightAsLinesAreTypedAndWalkedThrough) {
    const auto caretInSight = [&] {
        const Rect caret = textView->caretRect();
        return caret.minY() >= 0 && caret.maxY() <= textView->bounds().height();
    };
    ASSERT_TRUE(textView->becomeFirstResponder());
    for (int line = 1; line <= 20; ++line) host->type("第" + std::to_string(line) + "行\n");
    host->type("末行");
    EXPECT_GT(textView->textOffset(), 0);
    EXPECT_TRUE(caretInSight());
    EXPECT_TRUE(host->shot(shotPath("text-view-caret-at-the-end")));

    for (int line = 0; line < 10; ++line) host->pressEditingKey(EditingKey::Up);
    EXPECT_TRUE(caretInSight());
    for (int line = 0; line < 20; ++line) host->pressEditingKey(EditingKey::Up);
    EXPECT_EQ(textView->selectedRange(), (TextRange{0, 0}));
    EXPECT_EQ(textView->textOffset(), 0);
    host->pressEditingKey(EditingKey::Down);
    host->pressEditingKey(EditingKey::End);
    EXPECT_EQ(textView->selectedRange(), (TextRange{utf16Length("第1行\n第2行"), 0}));

    // The wheel scrolls the text under the pointer, to its ends and no further.
    EXPECT_TRUE(host->scrollWheel({160, 250}, {0, 40}));
    EXPECT_EQ(textView->textOffset(), 40);
    EXPECT_TRUE(host->scrollWheel({160, 250}, {0, 10000}));
    EXPECT_FALSE(host->scrollWheel({160, 250}, {0, 40}));
    // A tap puts the caret where it lands: at the start of the last line, shown at the bottom.
    const Rect lastLine = textView->textRect();
    ASSERT_TRUE(host->tap({12, 200 + lastLine.maxY() - 5}));
    EXPECT_EQ(textView->selectedRange(), (TextRange{utf16Length(textView->text()) - 2, 0}));
}

TEST_F(TextInputTest, TheEditedFieldShowsItsFocusAndACaretBlinkingOnTheClock) {
    first->setBackgroundColor({1, 1, 1, 1});
    first->setText("京A");
    EXPECT_EQ(bluePixels(*first), 0);
    ASSERT_TRUE(host->tap({190, 120}));  // the caret goes to the end of the text, where the tap was
    EXPECT_EQ(first->selectedRange(), (TextRange{2, 0}));
    EXPECT_TRUE(first->isCaretShown());
    const int withCaret = bluePixels(*first);
    host->wait(TextInputView::kCaretBlinkInterval);
    EXPECT_FALSE(first->isCaretShown());
    const int ringOnly = bluePixels(*first);
    EXPECT_GT(ringOnly, 0);  // the focus ring stays while the caret blinks
    EXPECT_GT(withCaret, ringOnly);
    host->wait(TextInputView::kCaretBlinkInterval);
    EXPECT_TRUE(first->isCaretShown());

    // Typing shows the caret at once and starts its blink again.
    host->wait(TextInputView::kCaretBlinkInterval * 0.6);
    host->type("1");
    host->wait(TextInputView::kCaretBlinkInterval * 0.6);
    EXPECT_TRUE(first->isCaretShown());

    first->resignFirstResponder();
    EXPECT_FALSE(first->isCaretShown());
    EXPECT_EQ(bluePixels(*first), 0);
}

// The ring is drawn inside the bounds, so a field without a border of its own moves its text inwards:
// the first letter, and the caret before it, would otherwise sit under the ring.
TEST_F(TextInputTest, TextAndCaretKeepClearOfTheFocusRing) {
    for (const TextBorderStyle style : {TextBorderStyle::None, TextBorderStyle::RoundedRect}) {
        first->setBorderStyle(style);
        first->setText("京A");
        ASSERT_TRUE(first->becomeFirstResponder());
        const Rect inside = first->bounds().insetBy(TextInputView::kFocusRingWidth, 0);
        EXPECT_GT(first->textRect().minX(), inside.minX()) << int(style);
        EXPECT_LT(first->textRect().maxX(), inside.maxX()) << int(style);
    }
}

}  // namespace
