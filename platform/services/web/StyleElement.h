#pragma once
// For the web page's own .cpp files only: it pulls in litehtml.
#include <litehtml/litehtml.h>

#include <memory>
#include <vector>

namespace platform {

// A <style> element that hands litehtml its sheet without comments (StyleRules::withoutComments), read
// from its text alone as the page's cost reads it. litehtml erases each comment out of the whole sheet,
// which costs the sheet's length for every comment, and never finishes erasing one left open at the
// sheet's second character.
class StyleElement : public litehtml::element {
public:
    explicit StyleElement(const std::shared_ptr<litehtml::document>& document)
        : litehtml::element(document) {}

    bool appendChild(const litehtml::element::ptr& child) override;
    const char* get_tagName() const override { return "style"; }
    void parse_attributes() override;

private:
    std::vector<litehtml::element::ptr> children_;
};

}  // namespace platform
