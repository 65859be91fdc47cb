// A private X server for one test or tool run: Xvfb on a display number it picks itself, stopped
// (and its socket and lock file removed) when this object goes.
#pragma once

#include "ChildProcess.h"

#include <string>

class XvfbServer {
public:
    // Starts the server and waits until it accepts clients; throws when it cannot.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The value for DISPLAY, e.g. ":3".
    const std::string& DisplayName() const { return displayName; }

private:
    ChildProcess server;
    std::string displayName;
};
