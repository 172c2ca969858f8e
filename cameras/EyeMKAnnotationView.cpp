/*
 * Builds a map marker from a picture with a short text over it. The constructor only stores the
 * picture; initwithImg sets the frame and then creates the subviews, which are sized from it.
 */
#include "cameras/EyeMKAnnotationView.h"

#include "model/GlobalFunction.h"
#include "platform/core/Json.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "ui/ViewPlacement.h"

using namespace platform;

EyeMKAnnotationView::EyeMKAnnotationView(std::shared_ptr<Annotation> annotation,
                                         std::shared_ptr<const Image> img)
    : AnnotationView(std::move(annotation)), myImg_(std::move(img)) {}

std::shared_ptr<EyeMKAnnotationView> EyeMKAnnotationView::initwithImg(std::shared_ptr<Annotation> annotation,
                                                                      std::shared_ptr<const Image> img,
                                                                      const std::optional<std::string>& text,
                                                                      Rect frame) {
    auto view = std::make_shared<EyeMKAnnotationView>(std::move(annotation), std::move(img));
    view->setFrame(frame);
    // Lifts the view by half its height so that its bottom middle, not its centre, marks the
    // point: a height of 40 gives an offset of -20.
    view->setCenterOffset({0, -frame.size.height / 2});
    view->initElementWithText(text);
    return view;
}

void EyeMKAnnotationView::initElementWithText(const std::optional<std::string>& text) {
    setCanShowCallout(true);
    setBackgroundColor(Color{0, 0, 0, 0});
    imageView_ = std::make_shared<ImageView>(bounds());
    imageView_->setImage(myImg_);
    // The label is a child of the picture view, so text reaching beyond the picture is cut off.
    imageView_->setClipsToBounds(true);
    addSubview(imageView_);
    textLabel_ = std::make_shared<Label>(Rect::make(0, 0, 30, 20));
    textLabel_->setFont(Font::boldSystemFont(12));
    textLabel_->setTextColor(Color{0, 0, 0, 1});
    textLabel_->setBackgroundColor(Color{0, 0, 0, 0});
    textLabel_->setTextAlignment(TextAlignment::Center);
    // A missing text is passed as a null Json value, distinct from an empty string.
    GlobalFunction::giveValueToLabel(*textLabel_, text ? Json(*text) : Json());
    addSubviewAtCenter(*imageView_, textLabel_);
    // Has to follow the centring, which would otherwise undo the lift.
    textLabel_->setCenter({textLabel_->center().x, textLabel_->center().y - kTextLift});
}
