#!/usr/bin/python3
"""Drives a page in Debian's headless Chromium over the DevTools protocol, for the browser tests.

WebServer serves a folder on a free port of 127.0.0.1; Browser starts Chromium in its own process
group with a throw-away profile, opens a page, gathers what the page writes to the console and
every exception, presses keys, resizes the viewport and takes screenshots; decode_png turns a
screenshot into pixels without any imaging library. Both stop their whole process group, so a
failed test leaves no Chromium process or server behind.

Run it under Debian's /usr/bin/python3: python3-websocket is installed for that interpreter only.

  browser.py serve DIR [PORT]         serves DIR until interrupted (PORT 0 picks a free one)
  browser.py screenshot DIR OUT.PNG   opens DIR/index.html, waits for frames, saves the page
"""

import base64
import ctypes
import http.server
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket

CHROMIUM = "/usr/bin/chromium"

# Chromium's switches for a page that must keep drawing while nobody looks at it: no first-run
# or sync chatter, no timer throttling of a page the headless browser considers hidden, and
# WebGL on SwiftShader's CPU rasteriser, the only GL there is without a GPU.
CHROMIUM_SWITCHES = [
    "--headless=new",
    "--no-sandbox",
    "--remote-debugging-port=0",
    "--remote-allow-origins=*",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-extensions",
    "--disable-sync",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-default-apps",
    "--disable-background-timer-throttling",
    "--disable-backgrounding-occluded-windows",
    "--disable-renderer-backgrounding",
    "--disable-dev-shm-usage",
    "--mute-audio",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
]


def become_subreaper():
    """Makes this process the reaper of its orphaned descendants (Linux prctl).

    Chromium's child processes outlive its main process by a moment; reparented to us instead of
    to PID 1 (which in a container may never reap them), they can be waited for and leave no
    zombie."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass


PR_SET_CHILD_SUBREAPER = 36


def stop_group(process, polite=True, grace=3.0):
    """Ends a child started with start_new_session and everything in its process group.

    polite sends SIGTERM first and waits for the process it started; otherwise the group is
    killed at once, which suits a browser whose profile is thrown away anyway."""
    pgid = process.pid
    if polite and process.poll() is None:
        signal_group(pgid, signal.SIGTERM)
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            pass
    signal_group(pgid, signal.SIGKILL)
    process.wait()
    deadline = time.monotonic() + grace
    while group_alive(pgid) and time.monotonic() < deadline:
        reap_group(pgid)
        time.sleep(0.02)


def end_adopted_children(name_prefix, grace=3.0):
    """Kills and reaps our children whose command starts with name_prefix.

    Chromium's crash handler leaves the browser's process group (it calls setsid) and,
    with this process as subreaper, becomes our child once its parent exits."""
    deadline = time.monotonic() + grace
    while True:
        adopted = [pid for pid, parent, comm in children_of_all() if parent == os.getpid()
                   and comm.startswith(name_prefix)]
        for pid in adopted:
            try:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        if not adopted or time.monotonic() > deadline:
            return


def children_of_all():
    """(pid, parent pid, command name) of every process, from /proc."""
    table = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        comm = stat[stat.index("(") + 1:stat.rindex(")")]
        parent = int(stat[stat.rindex(")") + 2:].split()[1])
        table.append((int(entry), parent, comm))
    return table


def signal_group(pgid, number):
    try:
        os.killpg(pgid, number)
    except ProcessLookupError:
        pass


def reap_group(pgid):
    """Waits for every exited member of the group that has become our child."""
    while True:
        try:
            pid, _ = os.waitpid(-pgid, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def group_alive(pgid):
    try:
        os.killpg(pgid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves files without caching, so a rebuilt page is what the next run loads."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve_forever(folder, port):
    handler = lambda *a, **k: QuietHandler(*a, directory=folder, **k)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


class WebServer:
    """This script's own `serve` command in a child process group, on a port the OS picks."""

    def __init__(self, folder, port=0):
        self.process = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), "serve", folder, str(port)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        line = self.process.stdout.readline().strip()
        if not line.startswith("http://"):
            stop_group(self.process)
            raise RuntimeError(f"web server did not start for {folder}")
        self.url = line

    def stop(self):
        stop_group(self.process)
        self.process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class Browser:
    """One headless Chromium with one page, driven through the page's DevTools socket.

    console holds (level, text) for every console call and log entry; exceptions holds the text
    of every uncaught exception. Both fill while any command waits or pump() runs."""

    def __init__(self, width=800, height=600, start_timeout=20.0, profile=None):
        """profile is a user data folder the caller keeps (and removes), so that a browser
        started again on it finds what the last one stored; by default a fresh one of its own."""
        self.owns_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="pinewhistle-chromium-")
        self.console = []
        self.exceptions = []
        self.held = set()
        self.next_id = 0
        become_subreaper()
        self.process = subprocess.Popen(
            [CHROMIUM, *CHROMIUM_SWITCHES, f"--user-data-dir={self.profile}",
             f"--window-size={width},{height}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=True)
        try:
            port = self._devtools_port(start_timeout)
            self.socket = websocket.create_connection(
                self._page_socket(port), timeout=start_timeout, suppress_origin=True)
            for domain in ("Page", "Runtime", "Log"):
                self.send(f"{domain}.enable")
            self.resize(width, height)
        except BaseException:
            self.stop()
            raise

    def _devtools_port(self, timeout):
        # Chromium names its debugging socket on stderr; a reader thread keeps the pipe drained.
        found = threading.Event()
        result = {}

        def read():
            for line in self.process.stderr:
                if "DevTools listening on ws://" in line and not found.is_set():
                    address = line.split("ws://", 1)[1].split("/", 1)[0]
                    result["port"] = int(address.rsplit(":", 1)[1])
                    found.set()
            found.set()

        self.reader = threading.Thread(target=read, daemon=True)
        self.reader.start()
        if not found.wait(timeout) or "port" not in result:
            raise RuntimeError("chromium did not report its DevTools port")
        return result["port"]

    @staticmethod
    def _page_socket(port):
        deadline = time.monotonic() + 10
        while True:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as reply:
                pages = [t for t in json.load(reply) if t.get("type") == "page"]
            if pages:
                return pages[0]["webSocketDebuggerUrl"]
            if time.monotonic() > deadline:
                raise RuntimeError("chromium opened no page")
            time.sleep(0.1)

    def _record(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            args = params.get("args", [])
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in args)
            self.console.append((params.get("type", "log"), text))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            where = f" ({entry['url']})" if entry.get("url") else ""
            self.console.append((entry.get("level", "info"), entry.get("text", "") + where))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            thrown = details.get("exception", {}).get("description") or details.get("text", "")
            self.exceptions.append(thrown)

    def send(self, method, **params):
        """Sends one command and returns its result, recording the events that arrive meanwhile."""
        self.next_id += 1
        self.socket.settimeout(30)
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            self._record(message)

    def pump(self, seconds):
        """Records events for the given time; the page runs on meanwhile."""
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            self.socket.settimeout(left)
            try:
                self._record(json.loads(self.socket.recv()))
            except websocket.WebSocketTimeoutException:
                break

    def wait_for_console(self, text, timeout=20.0, since=0):
        """Waits until a console line from the since-th on contains text; returns that line, or
        None on timeout."""
        deadline = time.monotonic() + timeout
        seen = since
        while True:
            for _, line in self.console[seen:]:
                if text in line:
                    return line
            seen = len(self.console)
            if time.monotonic() >= deadline:
                return None
            self.pump(min(0.1, deadline - time.monotonic()))

    def open(self, url, timeout=20.0):
        self.send("Page.navigate", url=url)
        deadline = time.monotonic() + timeout
        while self.evaluate("document.readyState") != "complete":
            if time.monotonic() > deadline:
                raise RuntimeError(f"{url} did not finish loading")
            self.pump(0.05)

    def evaluate(self, expression, await_promise=False):
        """The value of a script run in the page; with await_promise, what its promise gives."""
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def resize(self, width, height):
        """Changes the viewport as a resized window would; the page gets its resize event."""
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def screenshot(self, clip=None):
        """The page as PNG bytes, at one device pixel per CSS pixel; clip (x, y, width, height)
        takes a part of it only, which is quicker to take and to decode."""
        params = {"format": "png"}
        if clip is not None:
            x, y, width, height = clip
            params["clip"] = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
        return base64.b64decode(self.send("Page.captureScreenshot", **params)["data"])

    def key(self, name, down):
        """Presses or releases one key, with the modifier flags of the keys already held."""
        key, code, virtual_code, location, flag = KEYS[name]
        if down:
            self.held.add(name)
        modifiers = sum(KEYS[k][4] for k in self.held)
        if not down:
            self.held.discard(name)
        # rawKeyDown is a keydown without the character that would follow it: a game wants the
        # key, and the characters of Ctrl+letter are shortcuts, not text.
        self.send("Input.dispatchKeyEvent", type="rawKeyDown" if down else "keyUp", key=key,
                  code=code, windowsVirtualKeyCode=virtual_code, nativeVirtualKeyCode=virtual_code,
                  location=location, modifiers=modifiers)

    def mouse_move(self, x, y):
        """Moves the pointer to (x, y) of the viewport, in CSS pixels."""
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)

    def type(self, text):
        """Types text as a keyboard does: for each character a key-down that carries it (which
        the page sees as keydown and keypress), then its key-up."""
        for character in text:
            self.send("Input.dispatchKeyEvent", type="keyDown", key=character, text=character,
                      unmodifiedText=character)
            self.send("Input.dispatchKeyEvent", type="keyUp", key=character)

    def before_load(self, script):
        """Runs the script in every page loaded from now on, before the page's own scripts."""
        self.send("Page.addScriptToEvaluateOnNewDocument", source=script)

    def stop(self):
        try:
            if getattr(self, "socket", None):
                self.socket.close()
        finally:
            stop_group(self.process, polite=False)
            end_adopted_children("chrom")
            if self.owns_profile:
                shutil.rmtree(self.profile, ignore_errors=True)
            # With every writer gone the reader meets the end of the pipe and returns.
            reader = getattr(self, "reader", None)
            if reader is not None:
                reader.join(timeout=3.0)
            if reader is None or not reader.is_alive():
                self.process.stderr.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


# DOM key value, DOM code, Windows virtual key code, DOM location (1 = left), CDP modifier flag.
# SDL's web backend takes the scancode from `code`; `key` and the flags are what a page sees.
KEYS = {
    "ControlLeft": ("Control", "ControlLeft", 0x11, 1, 2),
    "AltLeft": ("Alt", "AltLeft", 0x12, 1, 1),
    "ShiftLeft": ("Shift", "ShiftLeft", 0x10, 1, 8),
    "ControlRight": ("Control", "ControlRight", 0x11, 2, 2),
    "AltRight": ("Alt", "AltRight", 0x12, 2, 1),
    "KeyB": ("b", "KeyB", 0x42, 0, 0),
    "KeyD": ("d", "KeyD", 0x44, 0, 0),
    "ArrowRight": ("ArrowRight", "ArrowRight", 0x27, 0, 0),
    "Space": (" ", "Space", 0x20, 0, 0),
    "Escape": ("Escape", "Escape", 0x1B, 0, 0),
    "Enter": ("Enter", "Enter", 0x0D, 0, 0),
    "Backspace": ("Backspace", "Backspace", 0x08, 0, 0),
    "F1": ("F1", "F1", 0x70, 0, 0),
}


def decode_png(data):
    """Returns (width, height, rows) of an 8-bit RGB or RGBA PNG; rows[y][x] is (r, g, b)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    position, idat = 8, []
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}")
        elif kind == b"IDAT":
            idat.append(body)
        position += 12 + length
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(b"".join(idat))
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, previous, channels)
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def unfilter(kind, line, previous, step):
    if kind == 1:
        for i in range(step, len(line)):
            line[i] = (line[i] + line[i - step]) & 0xFF
    elif kind == 2:
        for i in range(len(line)):
            line[i] = (line[i] + previous[i]) & 0xFF
    elif kind == 3:
        for i in range(len(line)):
            left = line[i - step] if i >= step else 0
            line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(len(line)):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
    elif kind != 0:
        raise ValueError(f"bad PNG filter {kind}")


def screenshot_command(folder, out):
    with WebServer(folder) as server, Browser() as browser:
        browser.open(server.url + "index.html")
        browser.pump(2.0)
        with open(out, "wb") as f:
            f.write(browser.screenshot())
        for text in browser.exceptions:
            print(f"exception: {text}", file=sys.stderr)
        return 1 if browser.exceptions else 0


def main(argv):
    if len(argv) >= 2 and argv[0] == "serve":
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
        try:
            serve_forever(os.path.abspath(argv[1]), int(argv[2]) if len(argv) > 2 else 8000)
        except KeyboardInterrupt:
            pass
        return 0
    if len(argv) == 3 and argv[0] == "screenshot":
        return screenshot_command(argv[1], argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
