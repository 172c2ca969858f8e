#pragma once
#include "platform/services/AlbumThumbnails.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/view/View.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AlbumThumbnailView;
class Button;
class Label;
class TableView;
class Window;

// The picture chooser as the phone shows it: a bar with the title and a cancel button (Escape too) over
// a grid of thumbnails of the pictures, newest first; a tap chooses one. It says so when there are no
// pictures, naming the folder they would come from, and shows a message for a picture that cannot be
// read. It shows at once, in a window of its own over the app, so the first thumbnails come with it.
class AlbumScreen : public View, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr int kColumns = 4;
    static constexpr double kGap = 2;
    static constexpr double kBarHeight = 44;
    static constexpr std::size_t kKeptThumbnails = 160;  // about seven screens of the grid
    static constexpr const char* kTitle = "照片";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kEmptyTitle = "没有照片";

    AlbumScreen(std::vector<std::filesystem::path> pictures, const std::filesystem::path& userFolder);
    ~AlbumScreen() override;

    std::function<void(const std::filesystem::path&)> onChoose;
    std::function<void()> onCancel;

    // Shows the screen at once in a window of its own over the app. The window holds the screen, so
    // whoever shows it keeps the window for as long as it is to show (a screen holding its own window
    // would keep both alive for good).
    [[nodiscard]] std::shared_ptr<Window> show();
    void close();  // takes the screen out of its window

    // Says that this file is no picture it can read; the grid stays.
    void showUnreadable(const std::filesystem::path& file);
    static std::string unreadableMessage(const std::filesystem::path& file);
    static std::string emptyMessage(const std::filesystem::path& userFolder);
    const Label& message() const { return *message_; }

    const std::vector<std::filesystem::path>& pictures() const { return pictures_; }
    TableView& grid() const { return *grid_; }
    // The thumbnail of the file while its row is in view, else null.
    AlbumThumbnailView* thumbnailOf(const std::filesystem::path& file) const;
    const AlbumThumbnails& thumbnails() const { return thumbnails_; }

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) override;

private:
    double thumbnailSide() const;
    void buildBar(double top);
    void buildEmptyNote(const std::filesystem::path& userFolder);

    std::vector<std::filesystem::path> pictures_;
    AlbumThumbnails thumbnails_;
    std::shared_ptr<TableView> grid_;
    std::shared_ptr<Label> message_;
};

}  // namespace platform
