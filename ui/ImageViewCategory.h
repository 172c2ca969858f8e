#pragma once
#include <string_view>

namespace platform {
class ImageView;
}

// Shows the package image of that name; an unknown name leaves the view empty.
void setImageByNameDirect(platform::ImageView& imageView, std::string_view imageName);
