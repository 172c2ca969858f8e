#pragma once

// Tells GlobalObjEty how to build the app shell: window → navigation controller → home-page controller
// → home-page view, each on first request. Done once before the launch asks for the window.
void installAppShell();
