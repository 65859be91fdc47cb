// XConnection: plain Xlib plus XTEST. Requests on windows that have gone away are expected here
// (the client may exit at any time), so X errors are swallowed and show up as empty results.
#include "XConnection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Looks at and drives other clients' windows over one Display connection, which the constructor
// opens and the destructor closes. Queries ask the server, copy the reply into plain values and
// free Xlib's buffer; calls that change something end in Sync, so the server has handled them on
// return, though the client may not have reacted yet. ServeWmStateRequests only sees requests that
// arrive after WatchWmStateRequests. This handler replaces Xlib's default one, which ends the
// process, so a failed request comes back to the caller as a null or zero result.
int IgnoreXError(Display* /*display*/, XErrorEvent* /*event*/)
{
    return 0;
}

// Shift needed to bring a channel mask of an X image down to bit 0, and the mask's width.
struct Channel {
    // Kept unshifted, since Extract applies it to the pixel before shifting.
    unsigned long mask;
    int shift;
    int bits;
};

// Counts the zeros below the mask's lowest set bit, then the ones from there up: 0x00FF00 gives
// shift 8 and bits 8. A zero mask skips both loops and leaves both at 0.
Channel ChannelOf(unsigned long mask)
{
    Channel channel{mask, 0, 0};
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++channel.shift;
    }
    while ((mask & 1UL) != 0) {
        mask >>= 1;
        ++channel.bits;
    }
    return channel;
}

// Scales a channel of any width to 0..255, rounding down: in a 5-bit channel 31 becomes 255 and 16
// becomes 16 * 255 / 31 = 131. A channel without bits has maximum 0 and yields 0 instead of a
// division by zero.
std::uint8_t Extract(unsigned long pixel, const Channel& channel)
{
    const unsigned long value = (pixel & channel.mask) >> channel.shift;
    const unsigned long maximum = (1UL << channel.bits) - 1;
    return static_cast<std::uint8_t>(maximum == 0 ? 0 : value * 255 / maximum);
}

Atom Intern(Display* display, const char* name)
{
    // False makes the server create the atom when no client has used the name yet, so a missing
    // name does not come back as None.
    return XInternAtom(display, name, False);
}

} // namespace

XConnection::XConnection(const std::string& displayName)
{
    display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) {
        throw std::runtime_error("cannot open X display " + displayName);
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        XCloseDisplay(display);
        throw std::runtime_error("X display " + displayName + " has no XTEST extension");
    }
    // The handler belongs to the whole process, not to this Display: it covers other connections
    // too and stays installed after this one closes.
    XSetErrorHandler(IgnoreXError);
}

XConnection::~XConnection()
{
    XCloseDisplay(display);
}

std::optional<std::string> XConnection::WindowName(WindowId window)
{
    XTextProperty property{};
    // The first property that can be read wins, so WM_NAME counts only where _NET_WM_NAME is
    // absent. The bytes are returned without converting their encoding.
    for (const Atom name : {Intern(display, "_NET_WM_NAME"), Atom{XA_WM_NAME}}) {
        if (XGetTextProperty(display, window, &property, name) != 0 && property.value != nullptr) {
            std::string text(reinterpret_cast<const char*>(property.value), property.nitems);
            XFree(property.value);
            return text;
        }
    }
    return std::nullopt;
}

std::vector<WindowId> XConnection::TopLevelWindowsNamed(const std::string& title)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<WindowId> named;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return named;
    }
    for (unsigned int i = 0; i < count; ++i) {
        // A child destroyed since XQueryTree has no name; the empty optional never equals the
        // title, so it is skipped.
        if (WindowName(children[i]) == title) {
            named.push_back(children[i]);
        }
    }
    XFree(children);
    return named;
}

std::optional<XConnection::Geometry> XConnection::GeometryOf(WindowId window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return std::nullopt;
    }
    return Geometry{attributes.width, attributes.height, attributes.map_state == IsViewable};
}

std::optional<XConnection::SizeLimits> XConnection::NormalHints(WindowId window)
{
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) == 0) {
        return std::nullopt;
    }
    SizeLimits limits;
    // The flags tell which limits the client set; without its flag a pair of fields means nothing
    // and the limit stays empty.
    if ((hints.flags & PMinSize) != 0) {
        limits.minimum = Size{hints.min_width, hints.min_height};
    }
    if ((hints.flags & PMaxSize) != 0) {
        limits.maximum = Size{hints.max_width, hints.max_height};
    }
    return limits;
}

bool XConnection::TakesDeleteRequests(WindowId window)
{
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    const Atom deleteWindow = Intern(display, "WM_DELETE_WINDOW");
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || protocols[i] == deleteWindow;
    }
    XFree(protocols);
    return found;
}

void XConnection::WatchWmStateRequests()
{
    // SubstructureNotify, not SubstructureRedirect: the requests are seen, windows are still
    // mapped and configured by the server itself as without a window manager.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // Once this returns the selection is in force, so a request a client sends afterwards is not
    // missed.
    Sync();
}

namespace {

// The atoms of a window's _NET_WM_STATE.
std::vector<Atom> WmStates(Display* display, WindowId window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    constexpr long kMostStates = 64;
    std::vector<Atom> states;
    // A missing property, or one of another type than ATOM, yields no items and so an empty list,
    // the same as a window without states.
    if (XGetWindowProperty(display, window, Intern(display, "_NET_WM_STATE"), 0, kMostStates, False,
                           XA_ATOM, &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        states.assign(atoms, atoms + count);
        XFree(data);
    }
    return states;
}

// One _NET_WM_STATE request: l[0] is remove (0), add (1) or toggle (2), l[1] and l[2] the states.
void ApplyWmState(Display* display, const XClientMessageEvent& request)
{
    std::vector<Atom> states = WmStates(display, request.window);
    // One message can change two states at once, such as both directions of maximizing; a zero
    // marks an unused slot.
    for (const long changed : {request.data.l[1], request.data.l[2]}) {
        if (changed == 0) {
            continue;
        }
        const auto atom = static_cast<Atom>(changed);
        const auto found = std::find(states.begin(), states.end(), atom);
        const bool has = found != states.end();
        const long action = request.data.l[0];
        // Adding a state already held or removing one not held matches neither branch, so the list
        // gains no duplicates. Toggle (2) erases the atom if present and appends it if not.
        if (has && (action == 0 || action == 2)) {
            states.erase(found);
        } else if (!has && (action == 1 || action == 2)) {
            states.push_back(atom);
        }
    }
    XChangeProperty(display, request.window, Intern(display, "_NET_WM_STATE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(states.data()),
                    static_cast<int>(states.size()));
    const Atom fullscreen = Intern(display, "_NET_WM_STATE_FULLSCREEN");
    // Tests the resulting list, not the change requested, so any request that leaves the window
    // fullscreen fits it to the screen again. Leaving fullscreen changes only the property here,
    // not the size.
    if (std::find(states.begin(), states.end(), fullscreen) != states.end()) {
        const int screen = DefaultScreen(display);
        XMoveResizeWindow(display, request.window, 0, 0,
                          static_cast<unsigned int>(DisplayWidth(display, screen)),
                          static_cast<unsigned int>(DisplayHeight(display, screen)));
    }
}

} // namespace

void XConnection::ServeWmStateRequests()
{
    const Atom wmState = Intern(display, "_NET_WM_STATE");
    // XNextEvent blocks on an empty queue, hence the XPending check. Other events the root
    // selection brings in are taken off the queue and dropped.
    while (XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == ClientMessage && event.xclient.message_type == wmState) {
            ApplyWmState(display, event.xclient);
        }
    }
    Sync();
}

bool XConnection::HasWmState(WindowId window, const std::string& state)
{
    const std::vector<Atom> states = WmStates(display, window);
    return std::find(states.begin(), states.end(), Intern(display, state.c_str())) != states.end();
}

std::optional<std::pair<long, long>> XConnection::IconSize(WindowId window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::optional<std::pair<long, long>> size;
    // A property of format 32 comes back as longs: width, height, then the pixels.
    if (XGetWindowProperty(display, window, Intern(display, "_NET_WM_ICON"), 0, 2, False,
                           XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        // Only two items were asked for, enough for the size without fetching the pixels. A
        // shorter property gives a smaller count and no size.
        if (format == 32 && count == 2) {
            const auto* values = reinterpret_cast<const long*>(data);
            size.emplace(values[0], values[1]);
        }
        XFree(data);
    }
    return size;
}

void XConnection::RequestClose(WindowId window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(display, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(Intern(display, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    Sync();
}

void XConnection::Resize(WindowId window, int width, int height)
{
    XResizeWindow(display, window, static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height));
    Sync();
}

void XConnection::Focus(WindowId window)
{
    // The server refuses focus to a window that is not viewable; that error is swallowed, so the
    // focus then stays where it was.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    Sync();
}

void XConnection::Paint(WindowId window, const Area& area, Rgb colour)
{
    const GC gc = XCreateGC(display, window, 0, nullptr);
    // The servers started here are 24-bit TrueColor: a pixel value reads 0xRRGGBB.
    XSetForeground(display, gc,
                   (static_cast<unsigned long>(colour.r) << 16) |
                       (static_cast<unsigned long>(colour.g) << 8) | colour.b);
    XFillRectangle(display, window, gc, area.x, area.y, static_cast<unsigned int>(area.width),
                   static_cast<unsigned int>(area.height));
    XFreeGC(display, gc);
    Sync();
}

Image XConnection::Capture(WindowId window, const Area& area)
{
    XImage* raw = XGetImage(display, window, area.x, area.y, static_cast<unsigned int>(area.width),
                            static_cast<unsigned int>(area.height), AllPlanes, ZPixmap);
    // XGetImage fails if the window is gone or not viewable, or if the area reaches outside the
    // window or the screen. One bad edge loses the whole picture, not just that strip.
    if (raw == nullptr) {
        return {};
    }
    const Channel red = ChannelOf(raw->red_mask);
    const Channel green = ChannelOf(raw->green_mask);
    const Channel blue = ChannelOf(raw->blue_mask);
    Image image(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(raw, x, y);
            image.Set(x, y, {Extract(pixel, red), Extract(pixel, green), Extract(pixel, blue)});
        }
    }
    XDestroyImage(raw);
    return image;
}

Image XConnection::Capture(WindowId window)
{
    const std::optional<Geometry> geometry = GeometryOf(window);
    if (!geometry) {
        return {};
    }
    // The size is read in a separate request: a window that shrinks in between makes the area too
    // large and the result empty.
    return Capture(window, {0, 0, geometry->width, geometry->height});
}

bool XConnection::Key(KeySymbol keysym, bool down)
{
    // Finds the key only and presses no modifier: a keysym on a key's shifted level needs Shift
    // held by the caller.
    const KeyCode keycode = XKeysymToKeycode(display, keysym);
    if (keycode == 0) {
        return false;
    }
    XTestFakeKeyEvent(display, keycode, down ? True : False, CurrentTime);
    Sync();
    return true;
}

bool XConnection::BindKey(KeySymbol keysym)
{
    if (XKeysymToKeycode(display, keysym) != 0) {
        return true;
    }
    const KeyCode spare = UnusedKeycode();
    // X keycodes start at 8, so 0 is free to mean that none was found.
    if (spare == 0) {
        return false;
    }
    KeySym symbols[] = {keysym};
    // Changes the server's keyboard mapping, so every client sees the new key, not just this
    // connection.
    XChangeKeyboardMapping(display, spare, 1, symbols, 1);
    Sync();
    return true;
}

unsigned char XConnection::UnusedKeycode()
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perKeycode = 0;
    KeySym* map =
        XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perKeycode);
    if (map == nullptr) {
        return 0;
    }
    KeyCode unused = 0;
    // From the top: the low keycodes are the keys of a real keyboard.
    for (int keycode = last; keycode >= first && unused == 0; --keycode) {
        // The map holds perKeycode symbols for each keycode, starting at first: with first 8 and 7
        // symbols each, keycode 10 starts at index 14. A key is unused only if all its symbols are
        // NoSymbol.
        const KeySym* symbols = map + (keycode - first) * perKeycode;
        if (std::all_of(symbols, symbols + perKeycode,
                        [](KeySym symbol) { return symbol == NoSymbol; })) {
            unused = static_cast<KeyCode>(keycode);
        }
    }
    XFree(map);
    return unused;
}

void XConnection::Sync()
{
    // False keeps events that have arrived in the queue; True would discard the client messages
    // ServeWmStateRequests has yet to read.
    XSync(display, False);
}
