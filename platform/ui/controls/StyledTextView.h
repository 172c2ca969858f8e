#pragma once
#include "platform/ui/text/Font.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/View.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class StyledTextView;
class TapGestureRecognizer;

// A named look for pieces of a styled text: "<name>piece</name>".
struct TextStyle {
    std::string name;
    Font font = Font::systemFont(15);
    Color color{0, 0, 0, 1};
    double leading = 0;  // extra points between lines
};

// Told when a link of the text is touched, on the main thread.
class StyledTextViewDelegate {
public:
    virtual ~StyledTextViewDelegate() = default;
    virtual void styledTextViewReceivedTouchOnLink(StyledTextView&, const std::string& target) = 0;

protected:
    StyledTextViewDelegate() = default;
};

// A wrapped text whose pieces are set in named styles with tags ("<gray>...</gray>"); untagged text
// takes the default style, and tags of no known style stay in the text as written. Pieces in the link
// style read "target|shown text": only the shown text is drawn, and a tap on it tells the delegate the
// target.
class StyledTextView : public View {
public:
    explicit StyledTextView(Rect frame = {});
    ~StyledTextView() override;

    void setDefaultStyle(TextStyle style) { defaultStyle_ = std::move(style); }
    void addStyle(TextStyle style);  // replaces a style of the same name
    void setLinkStyleName(std::string name);

    const std::string& text() const { return text_; }
    void setText(std::string markup);
    // The text as drawn, without tags or link targets.
    const std::string& shownText() const { return shown_; }

    // Room kept between the text and the view's left and right edges; none at first.
    void setTextSideInsets(double left, double right);

    // The height the text needs at the view's width; the view takes it.
    Size suggestedSizeConstrainedToSize(Size size) const;
    void fitToSuggestedHeight();

    // The target of the link under a point in the view's bounds, if any.
    std::optional<std::string> linkAt(Point point) const;

    StyledTextViewDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(StyledTextViewDelegate* delegate) { delegate_ = delegate; }

    void drawContent(cairo_t* context) const override;

    // A piece of the shown text in one style, by byte range.
    struct Run {
        size_t begin = 0;
        size_t end = 0;
        const TextStyle* style = nullptr;
        std::optional<std::string> linkTarget;
    };

private:
    double textWidth(double viewWidth) const { return std::max(0.0, viewWidth - leftInset_ - rightInset_); }
    void parse();
    const TextStyle* styleNamed(const std::string& name) const;
    void appendRun(const std::string& piece, const TextStyle* style);
    void tapped();

    TextStyle defaultStyle_;
    std::map<std::string, TextStyle> styles_;
    std::string linkStyleName_;
    std::string text_;
    std::string shown_;
    std::vector<Run> runs_;
    StyledTextViewDelegate* delegate_ = nullptr;
    std::shared_ptr<TapGestureRecognizer> tap_;
    double leftInset_ = 0;
    double rightInset_ = 0;
};

}  // namespace platform
