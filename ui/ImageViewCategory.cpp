#include "ui/ImageViewCategory.h"

#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"

void setImageByNameDirect(platform::ImageView& imageView, std::string_view imageName) {
    imageView.setImage(platform::imageNamed(imageName));
}
