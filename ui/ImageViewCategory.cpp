/*
 * Looks the name up with platform::imageNamed and sets the result directly, without fading.
 */
#include "ui/ImageViewCategory.h"

#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/ImageNamed.h"

void setImageByNameDirect(platform::ImageView& imageView, std::string_view imageName) {
    imageView.setImage(platform::imageNamed(imageName));
}
