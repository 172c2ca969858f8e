#pragma once
// For the web page's own .cpp files only: it pulls in litehtml.
#include "platform/services/web/PageLengths.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A block of the page such as a paragraph, of the class `Base` litehtml would make it of. Chinese text
// makes an element of every word, and a long page holds thousands of them, which litehtml visits one by
// one where a block would do:
// - while styles are parsed every word asks its block the same inherited property, which the block looks
//   up through all its ancestors each time; the block keeps its last answer until the parse ends.
// - at every draw, every word of the page is visited, wherever it lies. A block holding words only keeps
//   the box they cover when it is laid out, and skips them all when that box misses the clip: litehtml
//   draws a word only when its own box meets the clip, so the page looks the same.
// - after every layout, every word is asked whether it is positioned; in such a block none is.
template <typename Base>
class WordBlock : public Base {
public:
    using Base::Base;

    void parse_styles(bool is_reparse = false) override {
        lastLookUp_.emplace();
        Base::parse_styles(is_reparse);
        lastLookUp_.reset();
    }

    const char* get_style_property(const char* name, bool inherited,
                                   const char* def = nullptr) const override {
        if (!lastLookUp_ || !inherited || !name) return Base::get_style_property(name, inherited, def);
        LookUp& last = *lastLookUp_;
        if (!last.answered || last.def != def || last.name != name)
            last = {name, def, Base::get_style_property(name, inherited, def), true};
        return last.value;
    }

    int render(int x, int y, int max_width, bool second_pass = false) override {
        const int width = Base::render(x, y, max_width, second_pass);
        wordsBox_ = boxOfWords();
        return width;
    }

    // Laid out inline, its words lie in the lines of the block around it.
    int render_inline(const litehtml::element::ptr& container, int max_width) override {
        wordsBox_.reset();
        return Base::render_inline(container, max_width);
    }

    void apply_vertical_align() override {
        Base::apply_vertical_align();
        wordsBox_ = boxOfWords();
    }

    // Words in a block laid out as one are never positioned, and litehtml need not ask each of them.
    bool fetch_positioned() override {
        if (!wordsBox_) return Base::fetch_positioned();
        this->m_positioned.clear();
        return false;
    }

    // `x` and `y` place the block's parent, as for every element litehtml draws.
    void draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
                       litehtml::draw_flag flag, int zindex) override {
        if (clip && wordsBox_) {
            litehtml::position placed = *wordsBox_;
            placed.x = pagelengths::sum(placed.x, pagelengths::sum(x, this->m_pos.x));
            placed.y = pagelengths::sum(placed.y, pagelengths::sum(y, this->m_pos.y));
            if (!pagelengths::intersect(placed, *clip)) return;
        }
        Base::draw_children(hdc, x, y, clip, flag, zindex);
    }

private:
    struct LookUp {
        std::string name;
        const char* def = nullptr;
        const char* value = nullptr;
        bool answered = false;
    };

    // The box all the children cover, relative to the block's content, when every one is a word or a
    // space; none otherwise, and for a table, whose cells litehtml places apart.
    std::optional<litehtml::position> boxOfWords() const {
        const litehtml::style_display display = this->get_display();
        if (display == litehtml::display_table || display == litehtml::display_inline_table)
            return std::nullopt;
        std::optional<litehtml::position> covered;
        for (const litehtml::element::ptr& child : this->m_children) {
            if (child->get_display() != litehtml::display_inline_text) return std::nullopt;
            const litehtml::position& box = child->get_position();
            covered = covered ? covering(*covered, box) : box;
        }
        return covered;
    }

    static litehtml::position covering(const litehtml::position& a, const litehtml::position& b) {
        const int left = std::min(a.left(), b.left()), top = std::min(a.top(), b.top());
        const int right = std::max(pagelengths::rightOf(a), pagelengths::rightOf(b));
        const int bottom = std::max(pagelengths::bottomOf(a), pagelengths::bottomOf(b));
        return {left, top, pagelengths::difference(right, left), pagelengths::difference(bottom, top)};
    }

    mutable std::optional<LookUp> lastLookUp_;  // only while the block's styles are parsed
    std::optional<litehtml::position> wordsBox_;
};

// The block litehtml would make for `tag` as a WordBlock, or null for a tag that is not a block of text.
std::shared_ptr<litehtml::element> makeWordBlock(std::string_view tag,
                                                 const std::shared_ptr<litehtml::document>& document);

}  // namespace platform
