#pragma once
#include "platform/ui/view/Geometry.h"
#include "ui/ImageUrlLoader.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Image;
class View;
}  // namespace platform
class ImageBusyLayer;

// What the two loading picture views share: the black busy layer over them, the one load in flight
// and whether a picture has been shown. A new load replaces the one in flight.
class UrlPictureLoading {
public:
    static constexpr double kScreenScale = 2;  // pixels per point of the pictures the views keep

    void setProccessDone();
    void setProccessingWithErr();
    bool beenGetImage() const { return beenGetImage_; }
    void setBeenGetImage(bool shown) { beenGetImage_ = shown; }
    bool isGetting() const { return loader_.isLoading(); }
    ImageBusyLayer& proccessingBackView() const { return *busy_; }
    // Busy while the picture is looked for elsewhere (the picture cache): the returned call takes what was
    // found (null for nothing) and hands it to `found` only while no newer load has replaced this one.
    using Found = std::function<void(std::shared_ptr<platform::Image>)>;
    Found awaitPicture(Found found);
    // The screen's pixels the view fills: its size times the screen's scale.
    platform::Size shownPixelSize() const;
    // What the view keeps of its pictures.
    virtual ImageUrlLoader::Keep keep() const = 0;
    // Whether the view keeps more of the picture than this reduced copy (a smaller view's, from the
    // picture cache) holds, so it is to be loaded again.
    bool wantsMoreThan(const platform::Image& picture) const;
    // Back to the look of a new view, as one reused for another subject: no picture, no busy or failure
    // look, and any load given up, its fetch too when no other view wants it.
    void startOver();

protected:
    using Show = std::function<void(ImageUrlLoader::Loaded)>;

    UrlPictureLoading(platform::View& owner, double errorFontSize);
    ~UrlPictureLoading();
    UrlPictureLoading(const UrlPictureLoading&) = delete;
    UrlPictureLoading& operator=(const UrlPictureLoading&) = delete;

    // Busy until the picture arrives; then `show` puts it in place (after the fade-in when asked) and
    // the completion runs, or the failure look shows and the failure runs.
    void startLoad(const std::string& url, bool fade, Show show, std::function<void()> completion,
                   std::function<void()> failure);
    // A picture is in place: no load, no busy layer.
    void markShown();
    virtual void showNoPicture() = 0;

    std::shared_ptr<ImageBusyLayer> busy_;
    ImageUrlLoader loader_;

private:
    platform::View& owner_;
    bool beenGetImage_ = false;
};

// Fades a view in: from alpha 0.3 to 1 over half a second.
void fadeAppear(platform::View& view);
