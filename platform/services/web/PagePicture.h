#pragma once
// For the web page's own .cpp files only: it pulls in litehtml.
#include <litehtml/litehtml.h>
// litehtml's element headers need its main header first.
#include <litehtml/el_image.h>

namespace platform {

// A picture of the page, as litehtml would make it, whose width and height stay within what a picture
// can show. litehtml turns a length past int's ends (width="2147483647") into int's lowest, and a line
// of such pictures lays out as a page of a few points, the rest lying far above it.
class PagePicture : public litehtml::el_image {
public:
    using litehtml::el_image::el_image;

    void parse_styles(bool is_reparse = false) override;
};

}  // namespace platform
