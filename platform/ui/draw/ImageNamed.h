#pragma once
#include <memory>
#include <string_view>

namespace platform {

class Image;

// An image of the application package by name ("NaviBar3", or "NaviBar3.png"): images/<name>@2x.png
// at scale 2 when the package has it, else images/<name>.png at scale 1. Null for a name the package
// lacks, a file that is no image, or a name that would reach outside the images folder. What was found
// is kept: a name asked again gives the same image, or stays missing without another look on disk.
// Safe to call from any thread.
std::shared_ptr<const Image> imageNamed(std::string_view name);

}  // namespace platform
