#include "platform/services/web/WordBlock.h"

#include <litehtml/el_div.h>
#include <litehtml/el_para.h>

namespace platform {

namespace {

template <typename Base>
std::shared_ptr<litehtml::element> makeBlockOf(const std::shared_ptr<litehtml::document>& document) {
    return std::make_shared<WordBlock<Base>>(document);
}

struct BlockTag {
    std::string_view tag;
    std::shared_ptr<litehtml::element> (*make)(const std::shared_ptr<litehtml::document>&);
};

// The tags pages put their text in, with the class litehtml makes of each. A list item is left to
// litehtml: it numbers its items with a class of its own.
constexpr BlockTag kBlockTags[] = {
    {"p", &makeBlockOf<litehtml::el_para>},           {"div", &makeBlockOf<litehtml::el_div>},
    {"h1", &makeBlockOf<litehtml::html_tag>},         {"h2", &makeBlockOf<litehtml::html_tag>},
    {"h3", &makeBlockOf<litehtml::html_tag>},         {"h4", &makeBlockOf<litehtml::html_tag>},
    {"h5", &makeBlockOf<litehtml::html_tag>},         {"h6", &makeBlockOf<litehtml::html_tag>},
    {"blockquote", &makeBlockOf<litehtml::html_tag>},
};

}  // namespace

std::shared_ptr<litehtml::element> makeWordBlock(std::string_view tag,
                                                 const std::shared_ptr<litehtml::document>& document) {
    for (const BlockTag& block : kBlockTags)
        if (block.tag == tag) return block.make(document);
    return nullptr;
}

}  // namespace platform
