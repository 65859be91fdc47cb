// A client connection to an X server that looks at and drives other clients' windows the way a
// window manager and a user would: find a top-level window by its title, read its size and size
// hints, read its pixels, ask it to close, resize it, give it the keyboard focus and press keys
// through the XTEST extension.
#pragma once

#include "Image.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Xlib's own headers stay out of here: their macros (None, Bool, Status) break other headers
// such as GoogleTest's.
struct _XDisplay;
using WindowId = unsigned long;  // an X Window
using KeySymbol = unsigned long; // an X KeySym, e.g. XK_b from <X11/keysym.h>

class XConnection {
public:
    // Connects to the display named like DISPLAY (":3"); throws when it cannot.
    explicit XConnection(const std::string& displayName);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    struct Geometry {
        int width = 0;
        int height = 0;
        bool viewable = false;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };
    // The size limits of WM_NORMAL_HINTS; a limit the client did not set is empty.
    struct SizeLimits {
        std::optional<Size> minimum;
        std::optional<Size> maximum;
    };

    // Children of the root window whose WM_NAME or _NET_WM_NAME is the title.
    std::vector<WindowId> TopLevelWindowsNamed(const std::string& title);
    // Empty when the window is gone.
    std::optional<Geometry> GeometryOf(WindowId window);
    // The WM_NORMAL_HINTS the client set; empty when it set none.
    std::optional<SizeLimits> NormalHints(WindowId window);
    // Whether the client lists WM_DELETE_WINDOW in WM_PROTOCOLS, i.e. wants to be asked to close.
    bool TakesDeleteRequests(WindowId window);
    // Whether the window's _NET_WM_STATE holds the state named (e.g. "_NET_WM_STATE_FULLSCREEN").
    bool HasWmState(WindowId window, const std::string& state);
    // The width and height of the first picture in the window's _NET_WM_ICON, if it has one.
    std::optional<std::pair<long, long>> IconSize(WindowId window);

    // Takes the part of a window manager that carries out the _NET_WM_STATE requests clients send
    // to the root window (going fullscreen and back): ServeWmStateRequests applies those that have
    // arrived since to the window's _NET_WM_STATE, and fits a fullscreen window to the screen.
    void WatchWmStateRequests();
    void ServeWmStateRequests();

    // Sends WM_DELETE_WINDOW as a window manager does when the user clicks the close button.
    void RequestClose(WindowId window);
    void Resize(WindowId window, int width, int height);
    void Focus(WindowId window);
    // Draws straight into the window, over what its client presented last.
    void Paint(WindowId window, const Area& area, Rgb colour);

    // The window's pixels in the area; empty when the window is gone or not viewable.
    Image Capture(WindowId window, const Area& area);
    Image Capture(WindowId window);

    // Presses (or releases) the key that carries the keysym; false when no key carries it.
    [[nodiscard]] bool Key(KeySymbol keysym, bool down);
    // Makes sure a key carries the keysym: where none does (a letter with an accent on a US
    // layout), it is given to a key that carries nothing, as a user's keyboard layout would.
    // False when there is no such key.
    [[nodiscard]] bool BindKey(KeySymbol keysym);

    // Waits until the server has handled every request sent so far.
    void Sync();

private:
    std::optional<std::string> WindowName(WindowId window);
    // A keycode the server has but no keysym is bound to; 0 when there is none.
    unsigned char UnusedKeycode();

    _XDisplay* display = nullptr;
};
