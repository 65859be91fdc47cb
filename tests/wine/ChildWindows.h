// The child windows of an X window, with their places inside it. Wine draws the frame of a
// Windows program's window itself, in the top-level X window, and shows an OpenGL client area as
// a child window of its own.
#pragma once

#include "Image.h"
#include "XConnection.h"

#include <string>
#include <vector>

struct ChildWindow {
    WindowId id = 0;
    Area area; // in the parent's pixels
};

// The window's direct children as the X server at the display name (":3") has them; empty when
// the window is gone.
std::vector<ChildWindow> ChildWindowsOf(const std::string& displayName, WindowId parent);
