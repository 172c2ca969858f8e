#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Button;
class Image;
}  // namespace platform

// The app's button conveniences: a click block instead of targets, and background images and titles by
// one call for the normal state.

// A custom button (zero frame) whose normal background is the package image of that name.
std::shared_ptr<platform::Button> createNewWithByImgName(std::string_view imageName);

std::string buttonTitle(const platform::Button& button);  // the title it shows now
void setButtonTitle(platform::Button& button, std::string title);
void setBackImg(platform::Button& button, std::shared_ptr<const platform::Image> image);
void setBackImgByImgName(platform::Button& button, std::string_view imageName);

// Runs the block on each touch-up-inside; a later block replaces this one.
void setClickAction(platform::Button& button, std::function<void()> block);
std::function<void()> clickAction(const platform::Button& button);  // empty when none was set
// A click raised from code: runs the click block when there is one.
void raiseClickEvent(platform::Button& button);
