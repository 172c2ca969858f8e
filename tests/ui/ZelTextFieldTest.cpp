/*
 * Types into a text field through a headless host and checks the text it shows and the callbacks
 * it makes. Set-up puts the field on the page, records each reported change as a string and taps
 * the field, so a test starts with editing under way. The tests then choose bank grouping, a
 * length limit or a letter case and send keys, backspaces or pastes. The last one follows the
 * order in which the editing callbacks are asked and told.
 */
#include "ui/ZelTextField.h"

#include "platform/core/Text.h"
#include "platform/ui/text/Keyboard.h"
#include "tests/ui/WidgetTest.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class ZelTextFieldTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        field->setBorderStyle(TextBorderStyle::RoundedRect);
        // An entry reads "location+length:text", where the range is the part being replaced;
        // "0+1:" means one unit removed at 0, leaving nothing. Returning true lets the edit go
        // ahead.
        field->setTextChange([this](std::size_t location, std::size_t length, const std::string& text) {
            changes.push_back(std::to_string(location) + "+" + std::to_string(length) + ":" + text);
            return true;
        });
        page->addSubview(field);
        // (160, 120) is the centre of the field's frame. A fatal failure here skips the test body,
        // which would otherwise type into a field that is not editing.
        ASSERT_TRUE(host->tap({160, 120}));
        ASSERT_TRUE(field->isEditing());
    }

    std::shared_ptr<ZelTextField> field = std::make_shared<ZelTextField>(Rect::make(20, 100, 280, 40));
    std::vector<std::string> changes;
};

}  // namespace

TEST_F(ZelTextFieldTest, BankModeGroupsSixteenDigitsInFoursSeparatedByDoubleBlanks) {
    field->setIsBankType(true);
    host->type("6222020200112233");
    EXPECT_EQ(field->text(), "6222  0202  0011  2233");
    // 16 digits and three gaps of two blanks make 22 units. The last digit went in behind the 21
    // already shown, which is the location in the entry below.
    EXPECT_EQ(utf16Length(field->text()), 22u);
    EXPECT_EQ(changes.back(), "21+0:6222  0202  0011  2233") << "told with the text the field now shows";
    shotIfAsked("ZelTextField-bank");

    // Taking one of the two blanks out regroups the digits the same way.
    EXPECT_FALSE(field->helper().textFieldShouldChangeCharactersInRange(*field, {5, 1}, ""));
    EXPECT_EQ(field->text(), "6222  0202  0011  2233");
    host->pressBackspace();
    EXPECT_EQ(field->text(), "6222  0202  0011  223");
}

TEST_F(ZelTextFieldTest, BankModeLimitCountsDigitsNotBlanks) {
    field->setIsBankType(true);
    field->setLimitLen(16);
    host->type("62220202001122334");
    EXPECT_EQ(field->text(), "6222  0202  0011  2233") << "the 17th digit is refused";
}

TEST_F(ZelTextFieldTest, UpperCaseWithALimitOfSixTakesTypingButRefusesAnOverlongPasteWhole) {
    field->setLimitLen(6);
    field->setInputCharType(2);
    host->type("ab1");
    EXPECT_EQ(field->text(), "AB1");
    // Typed characters are judged one at a time: C, D and E fill the field to six and only F is
    // turned away. A paste is judged as one edit, so eight characters are refused together.
    host->type("cdef");
    EXPECT_EQ(field->text(), "AB1CDE") << "the seventh character is refused";

    field->setText("");
    Keyboard::shared().pasteText("abcdefgh");
    EXPECT_EQ(field->text(), "") << "not cut to fit";
    Keyboard::shared().pasteText("x9y");
    EXPECT_EQ(field->text(), "X9Y");
}

TEST_F(ZelTextFieldTest, LimitsCountThePhonesUnits) {
    struct Case {
        int limit;
        int charType;
        const char* typed;
        const char* shown;
    };
    // A limit of -1 means none and 0 lets nothing in. Type 0 keeps letters as typed, 1 lowers them
    // and 2 raises them. In the second case one emoji takes 2 of 3 units, and another would make
    // 4.
    const Case cases[] = {
        {4, 0, "岭A123", "岭A12"},  // a Chinese character is one unit
        {3, 0, "😀😀", "😀"},          // a character outside the basic plane is two
        {0, 0, "a", ""},            // only an empty field
        {-1, 1, "AbC岭", "abc岭"},  // lower case leaves other characters alone
        {-1, 0, "AbC", "AbC"},     {5, 2, "岭b12345", "岭B123"},
    };
    for (const auto& [limit, charType, typed, shown] : cases) {
        field->setText("");
        field->setLimitLen(limit);
        field->setInputCharType(charType);
        host->type(typed);
        EXPECT_EQ(field->text(), shown) << typed << " limit " << limit;
    }
}

TEST_F(ZelTextFieldTest, AsTypedEditsAreLeftToTheFieldAndToldWithTheTextAboutToShow) {
    host->type("a");
    host->pressBackspace();
    EXPECT_EQ(changes, (std::vector<std::string>{"0+0:a", "0+1:"}));
}

TEST_F(ZelTextFieldTest, CallbacksAnswerForTheDelegateAndMissingOnesSayYes) {
    std::vector<std::string> log;
    host->type("\n");  // nothing set: the default answer
    // A block that answers false vetoes the default action, so neither the return key nor clear()
    // changes "ab" below.
    field->setReturnTextBlock([&] { return log.push_back("return"), false; });
    field->setClearTextBlock([&] { return log.push_back("clear"), false; });
    field->setShouldEndEditingBlock([&] { return log.push_back("should end"), false; });
    field->setDidEndEditBlock([&] { log.push_back("did end"); });
    host->type("ab\n");
    EXPECT_FALSE(field->clear());
    EXPECT_EQ(field->text(), "ab");
    EXPECT_FALSE(field->resignFirstResponder());
    // An empty function removes the block and brings back the default yes, so this resign succeeds
    // and logs "did end"; the vetoed one logged just "should end".
    field->setShouldEndEditingBlock({});
    EXPECT_TRUE(field->resignFirstResponder());

    field->setShouldBeginEditingBlock([&] { return log.push_back("should begin"), false; });
    field->setDidBecomeEditBlock([&] { log.push_back("did begin"); });
    host->tap({160, 120});
    EXPECT_FALSE(field->isEditing());
    field->setShouldBeginEditingBlock({});
    host->tap({160, 120});
    EXPECT_TRUE(field->isEditing());
    // One entry per call shows that a refused begin or end never reaches its "did" callback.
    EXPECT_EQ(log, (std::vector<std::string>{"return", "clear", "should end", "did end", "should begin",
                                             "did begin"}));
}
