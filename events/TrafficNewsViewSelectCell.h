#pragma once
#include "model/EtyNews.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A row of the article page's list of stories: the title, and a mark on the story shown.
class TrafficNewsViewSelectCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "TrafficNewsViewSelectCell";
    static constexpr double kHeight = 40;

    static std::shared_ptr<TrafficNewsViewSelectCell> initWithEty(const std::shared_ptr<EtyNews>& news);
    void confiSelect();  // shows the mark

    std::shared_ptr<platform::Label> lbTitle;
    std::shared_ptr<platform::ImageView> imgV;
};
