#pragma once
#include "platform/ui/scroll/TableViewCell.h"
#include "ui/ImageUrlLoader.h"

#include <memory>

namespace platform {
class ImageView;
class Json;
class Label;
}  // namespace platform
class retweeted_status_View;

// One post of the official timeline: its time, its text, its small picture and the box of the post it
// forwards. Rows are reused, so showing a post first puts the cell back as its layout made it.
class WeiboStatusCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "WeiboStatusCell";
    static constexpr double kPhotoLayoutTop = 215;
    static constexpr double kContentTop = 35;

    WeiboStatusCell() : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    static std::shared_ptr<WeiboStatusCell> initCell();

    void showStatus(const platform::Json& status);
    void prepareForReuse() override;

    std::shared_ptr<platform::Label> contentLabel;
    std::shared_ptr<platform::Label> timeLabel;
    std::shared_ptr<platform::ImageView> photo;
    std::shared_ptr<retweeted_status_View> forwardedBox;  // while the post forwards one

private:
    void resetToLayout();
    void showPhoto(const std::string& address, double textHeight);
    void showForwarded(const platform::Json& retweeted, double textHeight);

    ImageUrlLoader photoLoader_;
};
