#pragma once
#include <string>

struct SDL_Window;

namespace platform {

// Puts right what SDL leaves wrong on an X11 window: the title as UTF-8 in the old WM_NAME property too
// (window lists and searches by title read it) and no transient hint. Nothing happens on other systems.
void setX11WindowProperties(SDL_Window* window, const std::string& title);

}  // namespace platform
