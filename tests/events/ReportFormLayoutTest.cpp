#include "events/PressBtn.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "tests/events/ReportScreenFixture.h"

#include <functional>

namespace {

using platform::Rect;
using platform::View;

class ReportFormLayoutTest : public reporttest::ReportScreenTest {
protected:
    // The label among the view's subviews (at any depth) showing this text; null when none.
    static const platform::Label* labelShowing(const View& view, const std::string& text) {
        for (const auto& subview : view.subviews()) {
            const auto* label = dynamic_cast<const platform::Label*>(subview.get());
            if (label && label->text() == text) return label;
            if (const auto* inside = labelShowing(*subview, text)) return inside;
        }
        return nullptr;
    }
    static Rect inForm(const View& view, const ReportFormView& form) {
        return view.convertRectToView(view.bounds(), &form);
    }
};

// On both forms the caption "按住说话" stands centred under the voice button, and the locate button
// stands beside the place's framed box, clear of it and level with its top.
TEST_F(ReportFormLayoutTest, TheVoiceCaptionIsCentredUnderItsButtonAndTheLocateButtonStandsBesideThePlace) {
    ASSERT_NE(openReports(), nullptr);
    const struct {
        const char* name;
        std::function<ReportFormView&()> form;
        std::function<const View&()> placeBox;  // the framed box of the place's text
    } forms[] = {{"traffic", [this]() -> ReportFormView& { return trafficForm(); },
                  [this]() -> const View& { return *trafficForm().tf; }},
                 {"device fault", [this]() -> ReportFormView& { return faultForm(); },
                  [this]() -> const View& { return *faultForm().item4Container; }}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        ReportFormView& form = f.form();
        ASSERT_NE(form.preBtn, nullptr);
        const auto* caption = labelShowing(form, "按住说话");
        ASSERT_NE(caption, nullptr);
        const Rect voice = inForm(*form.preBtn, form);
        const Rect captionFrame = inForm(*caption, form);
        EXPECT_EQ(caption->textAlignment(), platform::TextAlignment::Center);
        EXPECT_NEAR(captionFrame.midX(), voice.midX(), 0.5);
        EXPECT_GE(captionFrame.minY(), voice.maxY());

        const View& box = f.placeBox();
        ASSERT_GT(box.layer().borderWidth(), 0);
        const Rect place = inForm(box, form);
        const Rect locate = inForm(*form.btnMapLocate, form);
        EXPECT_GT(locate.minX(), place.maxX());
        EXPECT_EQ(locate.minY(), place.minY());
    }
}

}  // namespace
