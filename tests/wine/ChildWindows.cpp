// ChildWindowsOf: XQueryTree and XGetWindowAttributes on a connection of its own.
#include "ChildWindows.h"

#include <X11/Xlib.h>

#include <stdexcept>

std::vector<ChildWindow> ChildWindowsOf(const std::string& displayName, WindowId parent)
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) {
        throw std::runtime_error("cannot connect to X display " + displayName);
    }
    // A window that goes away while it is asked about is no error, just no children.
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::vector<ChildWindow> found;
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, children[i], &attributes) != 0) {
                found.push_back(
                    {children[i],
                     {attributes.x, attributes.y, attributes.width, attributes.height}});
            }
        }
        XFree(children);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}
