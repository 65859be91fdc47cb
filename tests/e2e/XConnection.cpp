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

int IgnoreXError(Display* /*display*/, XErrorEvent* /*event*/)
{
    return 0;
}

// Shift needed to bring a channel mask of an X image down to bit 0, and the mask's width.
struct Channel {
    unsigned long mask;
    int shift;
    int bits;
};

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

std::uint8_t Extract(unsigned long pixel, const Channel& channel)
{
    const unsigned long value = (pixel & channel.mask) >> channel.shift;
    const unsigned long maximum = (1UL << channel.bits) - 1;
    return static_cast<std::uint8_t>(maximum == 0 ? 0 : value * 255 / maximum);
}

Atom Intern(Display* display, const char* name)
{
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
        XCloseDisplay(display);
        throw std::runtime_error("X display " + displayName + " has no XTEST extension");
    }
    XSetErrorHandler(IgnoreXError);
}

XConnection::~XConnection()
{
    XCloseDisplay(display);
}

std::optional<std::string> XConnection::WindowName(WindowId window)
{
    XTextProperty property{};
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

void XConnection::RequestClose(WindowId window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(display, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(Intern(display, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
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
    return Capture(window, {0, 0, geometry->width, geometry->height});
}

bool XConnection::Key(KeySymbol keysym, bool down)
{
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
    if (spare == 0) {
        return false;
    }
    KeySym symbols[] = {keysym};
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
    XSync(display, False);
}
