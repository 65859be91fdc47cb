#!/usr/bin/python3
"""The web build in Debian's headless Chromium: the page draws the desktop program's frame (the
caption's pixels compared with the desktop build's on SDL's dummy video driver), real key events
switch the counter, a resized viewport is followed and redrawn, ten seconds of running leave the
console clean, a program that stops says so and why in the page's status line, the scenes
example's audio starts on its first key, and the bricks example, played by real keys, keeps its
high scores in the browser's storage (the engine's save data) across a reload, keeps a damaged
stored table aside, and never takes a stored table it cannot read, or storage it cannot read,
as empty. Every
session ends with the browser's and the server's process groups gone.

  test_web.py [--web build/web] [--desktop build/debug/pinewhistle] [unittest options]

Run it under Debian's /usr/bin/python3, which has python3-websocket.
"""

import argparse
import contextlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import browser

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The font the web build preloads; the desktop reference run opens the same file.
FONT = os.path.join(ROOT, "Assets", "fonts", "Roboto-Bold.ttf")
# The scenes example's second font, the fallback of its UTF-8 lines, where its page preloads it
# from.
FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SCENES_DESKTOP = os.path.join(ROOT, "build", "debug", "examples", "scenes", "pinewhistle_scenes")
# Below the scenes example's panel: its Greek and Cyrillic line and its wrapped paragraph.
SCENES_UTF8_AREA = (190, 410, 420, 150)
CWD_LINE = "Current working directory: "

# Where the engine draws: the counter at the top-left, 24 px high; the caption at (0, 30), 10 px
# high. The caption's area is compared with a margin of black around the text, so that a caption
# drawn a pixel off fails as surely as a wrong glyph.
COUNTER_AREA = (0, 0, 60, 24)
CAPTION_AREA = (0, 24, 200, 36)
TEXT_CORNER = (200, 60)

# How long a wait for what the page does lasts: a bound for a page that never does it, never on
# its speed, so generous enough for a machine running another make test beside this one.
TIMEOUT = 30.0

# The program's page: what the build writes for it, and its status line's text while shown.
PAGE_FILES = ["index.html", "pinewhistle.js", "pinewhistle.wasm", "pinewhistle.data"]
SHOWN_STATUS = "(function (s) { return s.hidden ? '' : s.textContent; })" \
               "(document.getElementById('status'))"
# The page's program has run its main: the shell hides its status line just before calling it,
# in the same task. A game writes no line of its own at start, so this, not a console line, says
# that a page has started; a page navigated away from is marked so that it is not taken for its
# successor.
STARTED = "(function (s) { return !window.pinewhistleLeft && s !== null && s.hidden; })" \
          "(document.getElementById('status'))"
# A gamepad of the test's own making behind the browser's Gamepad API, in the standard layout:
# window.testGamepad.press(button, down) and .move(axis, value) change it as a controller would
# (each change with a new timestamp, which is how pages tell that a pad's state is new), and
# .connect() plugs it in while the page runs. With plugged false, navigator.getGamepads lists
# it only from connect() on.
GAMEPAD_SCRIPT = """
(function (plugged) {
    var pad = {id: "Test Gamepad (STANDARD GAMEPAD)", index: 0, connected: true,
               mapping: "standard", timestamp: 1, axes: [0, 0, 0, 0], buttons: []};
    for (var i = 0; i < 17; i++) {
        pad.buttons.push({pressed: false, touched: false, value: 0});
    }
    var list = plugged ? [pad] : [];
    Object.defineProperty(navigator, "getGamepads", {configurable: true,
                                                     value: function () { return list; }});
    window.testGamepad = {
        press: function (button, down) {
            pad.buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
            pad.timestamp += 1;
        },
        move: function (axis, value) {
            pad.axes[axis] = value;
            pad.timestamp += 1;
        },
        connect: function () {
            list = [pad];
            var event = new Event("gamepadconnected");
            event.gamepad = pad;
            window.dispatchEvent(event);
        }
    };
})(%s);
"""
# The standard layout's numbers for what the move example reads.
DPAD_RIGHT = 15
LEFT_STICK_Y = 1

# The bricks example's page, opened at twice its 320 x 240 field. Its table is in SDL's
# preferences folder of the page's file system, IndexedDB's copy of /libsdl.
BRICKS = "examples/bricks/index.html"
BRICKS_VIEWPORT = (640, 480)
SCORES = "/libsdl/Pinewhistle/Bricks/scores.txt"
# In the viewport: the title's word, its first table row, the score at the top-left in play, and
# game over's dim "Enter: go on".
BRICKS_TITLE = (160, 40, 320, 80)
TABLE_ROW = (0, 196, 640, 32)
PLAY_SCORE = (12, 12, 108, 24)
GO_ON_LINE = (200, 396, 240, 32)
DIM_TEXT = (150, 160, 190)
WHITE = (255, 255, 255)
# A table as IndexedDB holds it for IDBFS, which names its database after the mount point;
# null when there is none.
STORED = """new Promise(function (resolve) {
    var open = indexedDB.open("/libsdl");
    open.onsuccess = function () {
        var db = open.result;
        if (!db.objectStoreNames.contains("FILE_DATA")) {
            db.close();
            resolve(null);
            return;
        }
        var get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get(%s);
        get.onsuccess = function () {
            db.close();
            resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
        };
    };
})"""

options = argparse.Namespace(web=os.path.join(ROOT, "build", "web"),
                             desktop=os.path.join(ROOT, "build", "debug", "pinewhistle"))


def decode_bmp(data):
    """(width, height, rows) of an uncompressed 24- or 32-bit BMP such as SDL_SaveBMP writes."""
    if data[:2] != b"BM":
        raise ValueError("not a BMP")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3):
        raise ValueError(f"unsupported BMP: {bits} bits, compression {compression}")
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        # Rows are stored bottom-up unless the height is negative; pixels as B, G, R.
        start = offset + (abs(height) - 1 - y if height > 0 else y) * stride
        line = data[start:start + width * step]
        rows.append([(line[x + 2], line[x + 1], line[x]) for x in range(0, width * step, step)])
    return width, abs(height), rows


def desktop_frame(program, *fonts):
    """A whole frame of the desktop program, presented on SDL's dummy video driver, which saves
    every presented frame as a BMP file in the working directory."""
    with tempfile.TemporaryDirectory(prefix="pinewhistle-desktop-") as folder:
        os.makedirs(os.path.join(folder, "Assets", "fonts"))
        for font in fonts:
            shutil.copy(font, os.path.join(folder, "Assets", "fonts"))
        environment = dict(os.environ, SDL_VIDEO_DRIVER="dummy", SDL_VIDEO_DUMMY_SAVE_FRAMES="1")
        process = subprocess.Popen([program], cwd=folder, env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   start_new_session=True)

        def frames():
            return sorted(f for f in os.listdir(folder) if f.endswith(".bmp"))

        try:
            deadline = time.monotonic() + TIMEOUT
            while len(frames()) < 3:
                if process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError(f"{program} saved no frames: {process.stderr.read()}")
                time.sleep(0.02)
        finally:
            browser.stop_group(process)
            process.stderr.close()
        # The one before the last was surely written out whole.
        with open(os.path.join(folder, frames()[-2]), "rb") as f:
            return decode_bmp(f.read())


def fnv1a(data):
    """The 32-bit FNV-1a hash the bricks table's end line carries."""
    value = 2166136261
    for byte in data:
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def truncate_to_half(path):
    with open(path, "r+b") as f:
        f.truncate(os.path.getsize(path) // 2)


def crop(rows, area):
    x, y, width, height = area
    return [row[x:x + width] for row in rows[y:y + height]]


def lit(rows):
    return sum(1 for row in rows for pixel in row if pixel != (0, 0, 0))


def largest_difference(a, b):
    return max(abs(p - q) for row_a, row_b in zip(a, b) for pa, pb in zip(row_a, row_b)
               for p, q in zip(pa, pb))


def lit_outside_text(rows):
    """Lit pixels outside the corner that holds the counter and the caption."""
    right, bottom = TEXT_CORNER
    return lit([row[right:] for row in rows[:bottom]]) + lit(rows[bottom:])


def poll(condition, timeout=TIMEOUT):
    """Calls condition until it answers something true or the time is up; returns its answer."""
    deadline = time.monotonic() + timeout
    while True:
        answer = condition()
        if answer or time.monotonic() > deadline:
            return answer
        time.sleep(0.02)


class WebPageTest(unittest.TestCase):
    reference = None

    @classmethod
    def setUpClass(cls):
        _, _, rows = desktop_frame(options.desktop, FONT)
        cls.reference = crop(rows, CAPTION_AREA)

    @contextlib.contextmanager
    def opened(self, folder, path, width=800, height=600, before_load=None):
        """The page at path of the folder, served and opened in a fresh browser; on the way out
        both process groups must be gone. before_load is a script run in the page before its
        own."""
        server = browser.WebServer(folder)
        try:
            page = browser.Browser(width, height)
            try:
                if before_load:
                    page.before_load(before_load)
                page.open(server.url + path)
                yield page
            finally:
                page.stop()
                self.assertFalse(browser.group_alive(page.process.pid), "chromium left running")
        finally:
            server.stop()
            self.assertFalse(browser.group_alive(server.process.pid), "web server left running")

    @contextlib.contextmanager
    def session(self, query="", width=800, height=600, path="index.html", before_load=None):
        """A page of the build in a fresh browser, running; on the way out the console must be
        clean and both process groups must be gone. before_load is a script run in the page
        before its own."""
        with self.opened(options.web, path + query, width, height, before_load) as page:
            self.assertTrue(self.started(page), f"the page never started: {page.console}")
            yield page
            self.assert_clean_console(page)

    def assert_clean_console(self, page):
        errors = [text for level, text in page.console if level in ("error", "assert")]
        self.assertEqual(errors, [], f"console: {page.console}")
        self.assertEqual(page.exceptions, [])

    @staticmethod
    def started(page):
        return poll(lambda: page.evaluate(STARTED))

    @staticmethod
    def frame(page):
        return browser.decode_png(page.screenshot())

    @staticmethod
    def counter_shown(page):
        _, _, rows = browser.decode_png(page.screenshot(clip=COUNTER_AREA))
        return lit(rows) > 30

    def caption_matches(self, rows):
        return largest_difference(crop(rows, CAPTION_AREA), self.reference) <= 1

    def assert_desktop_frame(self, page, width, height):
        """Waits for a frame of the given size whose caption is the desktop's, then checks the
        rest of it: the counter at the top-left and black everywhere else."""
        def desktop_like():
            shot_width, shot_height, shot = self.frame(page)
            sized = (shot_width, shot_height) == (width, height)
            return shot if sized and self.caption_matches(shot) else None

        rows = poll(desktop_like)
        self.assertIsNotNone(rows, f"no {width} x {height} frame with the desktop's caption")
        self.assertGreater(lit(crop(rows, COUNTER_AREA)), 30, "the counter at the top-left")
        self.assertEqual(lit_outside_text(rows), 0, "black everywhere else")

    def test_draws_the_desktop_frame_with_either_renderer(self):
        self.assertGreater(lit(self.reference), 60, "the desktop frame has its caption")
        # SDL picks WebGL (on SwiftShader here); the page turns its query string into
        # environment variables, so the second case runs SDL's software renderer into a 2D
        # canvas.
        cases = [("WebGL", "", False), ("software", "?SDL_RENDER_DRIVER=software", True)]
        for name, query, canvas2d in cases:
            with self.subTest(renderer=name), self.session(query) as page:
                self.assert_desktop_frame(page, 800, 600)
                self.assertEqual(page.evaluate(
                    "document.getElementById('canvas').getContext('2d') !== null"), canvas2d)

    def test_left_ctrl_left_alt_and_b_flip_the_counter_every_frame_while_held(self):
        keys = ["ControlLeft", "AltLeft", "KeyB"]
        with self.session() as page:
            self.assertTrue(poll(lambda: self.counter_shown(page)))
            for key in keys:
                page.key(key, True)
            # Flipping in every frame, the frames seen alternate between with and without it.
            self.assertTrue(poll(lambda: not self.counter_shown(page)),
                            "never seen without the counter while the keys were held")
            self.assertTrue(poll(lambda: self.counter_shown(page)),
                            "never seen with the counter again while the keys were held")
            for key in reversed(keys):
                page.key(key, False)
            # Which state the last held frame left is chance; that it then stays put is not.
            page.pump(0.2)
            shown = self.counter_shown(page)
            for sample in range(8):
                page.pump(0.05)
                self.assertEqual(self.counter_shown(page), shown, f"sample {sample} after release")
            _, _, rows = self.frame(page)
            self.assertTrue(self.caption_matches(rows), "the caption whatever the counter does")

    def test_two_of_the_three_switch_keys_never_switch_the_counter(self):
        chords = [["ControlLeft", "AltLeft"], ["ControlLeft", "KeyB"], ["AltLeft", "KeyB"],
                  ["ControlRight", "AltRight", "KeyB"]]
        with self.session() as page:
            self.assertTrue(poll(lambda: self.counter_shown(page)))
            for chord in chords:
                with self.subTest(chord=" + ".join(chord)):
                    for key in chord:
                        page.key(key, True)
                    for sample in range(6):
                        page.pump(0.04)
                        self.assertTrue(self.counter_shown(page), f"sample {sample} while held")
                    for key in reversed(chord):
                        page.key(key, False)
                    page.pump(0.05)
                    self.assertTrue(self.counter_shown(page), "after release")

    def test_follows_a_resized_viewport_and_redraws(self):
        canvas_size = "(function (c) { return [c.width, c.height]; })" \
                      "(document.getElementById('canvas'))"
        with self.session() as page:
            self.assert_desktop_frame(page, 800, 600)
            for width, height in [(640, 360), (1024, 700)]:
                with self.subTest(viewport=f"{width} x {height}"):
                    page.resize(width, height)
                    self.assertTrue(poll(lambda: page.evaluate(canvas_size) == [width, height]),
                                    f"canvas stayed {page.evaluate(canvas_size)}")
                    self.assert_desktop_frame(page, width, height)

    def test_runs_ten_seconds_with_a_clean_console(self):
        with self.session() as page:
            page.pump(10.0)
            lines = [text for _, text in page.console if text.startswith(CWD_LINE)]
            # The page's file system starts in its root, where the font was preloaded.
            self.assertEqual(lines, [CWD_LINE + "/"])
            self.assert_clean_console(page)
            self.assert_desktop_frame(page, 800, 600)

    def test_a_program_that_stops_says_so_and_why_in_the_status_line(self):
        # The page's files copied, so that the preloaded data can be damaged; what the status
        # line must name for each way of stopping.
        cases = [
            ("no such renderer", "?SDL_RENDER_DRIVER=nonsense", None,
             ["exit status 1", "Renderer Init Failed: nonsense not available"]),
            ("no such video driver", "?SDL_VIDEO_DRIVER=nonsense", None,
             ["exit status 1", "SDL_Init failed: nonsense not available"]),
            ("no such canvas", "?SDL_EMSCRIPTEN_CANVAS_SELECTOR=%23nope", None, ["TypeError"]),
            ("truncated data", "", truncate_to_half,
             ["exit status 1", "Font konnte nicht geladen werden"]),
            ("missing data", "", os.remove, ["pinewhistle.data"]),
        ]
        for name, query, damage, reasons in cases:
            with self.subTest(case=name), tempfile.TemporaryDirectory(
                    prefix="pinewhistle-page-") as folder:
                for file in PAGE_FILES:
                    shutil.copy(os.path.join(options.web, file), folder)
                if damage:
                    damage(os.path.join(folder, "pinewhistle.data"))
                with self.opened(folder, "index.html" + query) as page:
                    status = poll(lambda: "stopped" in page.evaluate(SHOWN_STATUS) and
                                  page.evaluate(SHOWN_STATUS))
                    self.assertTrue(status, f"status line: {page.evaluate(SHOWN_STATUS)!r}")
                    self.assertTrue(status.startswith("Pinewhistle stopped: "), status)
                    for reason in reasons:
                        self.assertIn(reason, status)

    def test_examples_run_in_pages_of_their_own(self):
        # A point inside the shape each example draws in its first frame, and its colour: the
        # move example's beetle (its PNG decoded in the page, drawn four times as large) by its
        # white head and its rim, which do not change as it walks; the bounce example's line
        # above the count, white at alpha 96 over black, where no ball reaches.
        cases = [("examples/move/index.html", (177, 150), (255, 255, 255)),
                 ("examples/move/index.html", (101, 150), (120, 60, 0)),
                 ("examples/scenes/index.html", (210, 210), (40, 90, 200)),
                 ("examples/bounce/index.html", (700, 569), (96, 96, 96))]
        for path, (x, y), colour in cases:
            with self.subTest(page=path), self.session(path=path) as page:
                self.assertTrue(poll(lambda: self.counter_shown(page)))
                _, _, rows = browser.decode_png(page.screenshot(clip=(x, y, 1, 1)))
                self.assertLessEqual(largest_difference(rows, [[colour]]), 1, rows)

    def test_f1_shows_the_inspector_over_an_example(self):
        # The inspector's title bar, in ImGui's colour for the focused window's, over the move
        # example; F1 again hides it and the page is as it was.
        title = (100, 18)
        with self.session(path="examples/move/index.html") as page:
            self.assertTrue(poll(lambda: self.counter_shown(page)))

            def pixel():
                return browser.decode_png(page.screenshot(clip=(*title, 1, 1)))[2]

            before = pixel()
            for colour in ([[(41, 74, 122)]], before):
                page.key("F1", True)
                page.key("F1", False)
                self.assertTrue(poll(lambda want=colour: largest_difference(pixel(), want) <= 1),
                                f"{pixel()} is not {colour}")

    def test_world_and_split_screen_examples_follow_real_keys(self):
        # Each page's first frame by a spot of a colour it keeps (the world's sky between its
        # count and its minimap, the split screen's divider), then a key held: the world's
        # right arrow flies the bird on, which its minimap shows, above a bar of controls drawn
        # without the camera; the split screen's D flies Yellow on in the left view, its camera
        # following, and the divider stays, neither view drawing past its edge.
        cases = [("examples/world/index.html", (300, 60), (120, 175, 230), "ArrowRight",
                  (588, 12, 200, 80), (0, 564, 800, 36)),
                 ("examples/split/index.html", (398, 0, 4, 600), (20, 24, 36), "KeyD",
                  (0, 60, 398, 540), (398, 0, 4, 600))]
        for path, spot, colour, key, moving, still in cases:
            with self.subTest(page=path), self.session(path=path) as page:
                area = spot if len(spot) == 4 else spot + (1, 1)

                def spot_shown():
                    _, _, rows = browser.decode_png(page.screenshot(clip=area))
                    return largest_difference(rows, [[colour] * area[2]] * area[3]) <= 1

                self.assertTrue(poll(spot_shown))
                before = page.screenshot(clip=moving)
                kept = browser.decode_png(page.screenshot(clip=still))[2]
                page.key(key, True)
                try:
                    self.assertTrue(poll(lambda: page.screenshot(clip=moving) != before),
                                    f"{key} changed nothing")
                finally:
                    page.key(key, False)
                self.assertEqual(browser.decode_png(page.screenshot(clip=still))[2], kept)
                self.assertTrue(spot_shown())

    @staticmethod
    def beetle_corner(page):
        """The top-left corner of the bounds of the move example's beetle, below the counter: it
        is round, so they are its square's whichever way it faces."""
        _, _, rows = browser.decode_png(page.screenshot(clip=(0, 30, 600, 500)))
        lit = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row) if max(pixel) > 0]
        if not lit:
            return None
        return min(x for x, _ in lit), min(y for _, y in lit) + 30

    def test_move_example_reads_an_injected_gamepad(self):
        # Plugged in before the page loads (found when the game starts its gamepads) and while
        # it runs (the browser's gamepadconnected event).
        for plugged in (True, False):
            with self.subTest(plugged_before_load=plugged), self.session(
                    path="examples/move/index.html",
                    before_load=GAMEPAD_SCRIPT % ("true" if plugged else "false")) as page:
                self.assertTrue(poll(lambda: self.beetle_corner(page) == (100, 100)))
                if not plugged:
                    page.evaluate("testGamepad.connect()")
                page.evaluate(f"testGamepad.press({DPAD_RIGHT}, true)")
                self.assertTrue(poll(lambda: self.beetle_corner(page)[0] >= 120),
                                f"the D-pad moved it no further than {self.beetle_corner(page)}")
                page.evaluate(f"testGamepad.press({DPAD_RIGHT}, false)")
                page.pump(0.1)
                x, y = self.beetle_corner(page)
                page.evaluate(f"testGamepad.move({LEFT_STICK_Y}, 1)")
                self.assertTrue(poll(lambda: self.beetle_corner(page)[1] >= y + 20),
                                f"the stick moved it no further than {self.beetle_corner(page)}")
                page.evaluate(f"testGamepad.move({LEFT_STICK_Y}, 0)")
                page.pump(0.1)
                settled = self.beetle_corner(page)
                page.pump(0.3)
                self.assertEqual(self.beetle_corner(page), settled, "at rest again")
                self.assertGreaterEqual(settled[0], x, "the stick moved it down only")

    def test_scenes_example_takes_a_name_typed_in_the_page(self):
        with self.session(path="examples/scenes/index.html") as page:
            self.assertTrue(poll(lambda: self.counter_shown(page)))
            steps = [("key", "Enter"), ("type", "A\u00e9"), ("key", "Backspace"),
                     ("type", "b\u00e7"), ("key", "Enter")]
            for kind, what in steps:
                if kind == "key":
                    page.key(what, True)
                    page.pump(0.1)
                    page.key(what, False)
                else:
                    page.type(what)
                page.pump(0.1)
            self.assertIsNotNone(page.wait_for_console("Name: ", TIMEOUT), page.console)
            names = [text for _, text in page.console if text.startswith("Name: ")]
            self.assertEqual(names, ["Name: Ab\u00e7"])

    def test_draws_labels_from_the_glyph_atlas(self):
        # The scenes example centres its scene's name in white on the panel with DrawText.
        with self.session(path="examples/scenes/index.html") as page:
            self.assertTrue(poll(lambda: self.counter_shown(page)))
            _, _, rows = browser.decode_png(page.screenshot(clip=(280, 270, 240, 60)))
            white = sum(1 for row in rows for pixel in row if min(pixel) >= 250)
            self.assertGreater(white, 200, "the scene's name in white")

    def test_scenes_example_plays_its_switch_sound_after_a_real_key(self):
        # The browser's default policy: no sound before the player's first gesture. The example
        # opens SDL's audio device at start-up; the first key resumes it, and Space plays the
        # switch sound as the second scene (red) comes in.
        state = ("(function (sdl) { return sdl && sdl.audioContext ? sdl.audioContext.state"
                 " : 'none'; })(Module['SDL3'])")
        with self.session(path="examples/scenes/index.html") as page:
            self.assertTrue(poll(lambda: self.counter_shown(page)))
            self.assertEqual(page.evaluate(state), "suspended")
            page.key("Space", True)

            def second_scene():
                _, _, rows = browser.decode_png(page.screenshot(clip=(210, 210, 1, 1)))
                return largest_difference(rows, [[(200, 60, 40)]]) <= 1

            # Held until a frame has seen it: the scene switches on a key it finds down.
            self.assertTrue(poll(second_scene), "the second scene came in")
            page.key("Space", False)
            self.assertTrue(poll(lambda: page.evaluate(state) == "running"),
                            f"audio stayed {page.evaluate(state)}")


    def test_draws_utf8_text_as_the_desktop_does(self):
        # A Greek line with a glyph from the fallback font, a kerned, wrapped and centred
        # paragraph kept as a block: the page's software renderer gives the desktop's pixels.
        _, _, desktop = desktop_frame(SCENES_DESKTOP, FONT, FALLBACK_FONT)
        expected = crop(desktop, SCENES_UTF8_AREA)
        self.assertGreater(lit(expected), 500, "the desktop frame has the UTF-8 lines")
        with self.session("?SDL_RENDER_DRIVER=software",
                          path="examples/scenes/index.html") as page:
            self.assertTrue(poll(lambda: self.counter_shown(page)))

            def alike():
                _, _, rows = browser.decode_png(page.screenshot(clip=SCENES_UTF8_AREA))
                return largest_difference(rows, expected) <= 1

            self.assertTrue(poll(alike), "the page's UTF-8 lines differ from the desktop's")

    @staticmethod
    def count(page, area, colour, within=12):
        """Pixels of the area within a distance of colour in every channel."""
        _, _, rows = browser.decode_png(page.screenshot(clip=area))
        return sum(1 for row in rows for pixel in row
                   if max(abs(p - q) for p, q in zip(pixel, colour)) <= within)

    @staticmethod
    def tap(page, key):
        page.key(key, True)
        page.pump(0.1)
        page.key(key, False)
        page.pump(0.05)

    @staticmethod
    def stored(page, path):
        return page.evaluate(STORED % json.dumps(path), await_promise=True)

    def reopen(self, page, url):
        """Opens the page again in the same browser and profile, as a reload does."""
        since = len(page.console)
        page.evaluate("window.pinewhistleLeft = true")
        page.open(url)
        self.assertTrue(self.started(page), f"the page never started again: {page.console[since:]}")
        return since

    def play_to_the_name(self, page, name):
        """From the title through a game, every ball lost, to the name typed at game over."""
        self.tap(page, "Enter")
        self.assertTrue(poll(lambda: self.count(page, PLAY_SCORE, WHITE) > 20), "play")
        # The paddle to the far left, away from where the ball comes down: every ball is lost,
        # each after the bricks it broke on its way up.
        page.mouse_move(10, 470)
        over = lambda: self.count(page, GO_ON_LINE, DIM_TEXT) > 20
        deadline = time.monotonic() + 60
        while not over() and time.monotonic() < deadline:
            self.tap(page, "Space")
            page.pump(0.3)
        self.assertTrue(over(), "game over")
        page.type(name)
        page.pump(0.1)

    def test_bricks_keeps_its_high_scores_in_the_browser(self):
        with self.session(path=BRICKS, width=BRICKS_VIEWPORT[0],
                          height=BRICKS_VIEWPORT[1]) as page:
            self.assertTrue(poll(lambda: self.count(page, BRICKS_TITLE, WHITE) > 200))
            self.assertEqual(self.count(page, TABLE_ROW, WHITE), 0, "a new profile's empty table")
            self.play_to_the_name(page, "Zo\u00eb")
            self.tap(page, "Enter")
            text = poll(lambda: self.stored(page, SCORES))
            self.assertTrue(text, "the table never reached IndexedDB")
            header, entry = text.split("\n")[:2]
            score, name = entry.split()
            self.assertEqual((header, bytes.fromhex(name).decode()), ("bricks-scores 1", "Zo\u00eb"))
            self.assertGreater(int(score), 0)
            self.assertTrue(poll(lambda: self.count(page, TABLE_ROW, WHITE) > 50), "the new row")
            _, _, row = browser.decode_png(page.screenshot(clip=TABLE_ROW))

            self.reopen(page, page.evaluate("location.href"))
            # The game read the table only once IndexedDB had given it back: the same row on
            # the title, the same file in the page's folder.
            self.assertTrue(poll(lambda: largest_difference(browser.decode_png(
                page.screenshot(clip=TABLE_ROW))[2], row) <= 1), "the row after the reload")
            self.assertEqual(page.evaluate(f"FS.readFile({json.dumps(SCORES)}, "
                                           "{encoding: 'utf8'})"), text)

    def test_bricks_table_survives_the_browser_killed_mid_save(self):
        # The whole browser killed (SIGKILL to its process group) at moments around a save and
        # its IndexedDB transaction, then started again on the same profile: the stored table
        # is the one before the save or the one after, whole, and the game reads it without a
        # line on the console.
        profile = tempfile.mkdtemp(prefix="pinewhistle-profile-")
        server = browser.WebServer(options.web)
        try:
            entries = 0
            # Killed right after the key is down (before the frame that saves, mostly), and
            # after 10 and 50 ms (during the save or its transaction, or after both).
            for delay in (0.0, 0.01, 0.05, None):
                page = browser.Browser(*BRICKS_VIEWPORT, profile=profile)
                try:
                    page.open(server.url + BRICKS)
                    self.assertTrue(self.started(page), page.console)
                    self.assertTrue(poll(lambda: self.count(page, BRICKS_TITLE, WHITE) > 200))
                    self.assertEqual([t for level, t in page.console if level == "error"], [])
                    text = self.stored(page, SCORES) or "bricks-scores 1\nend 0 0\n"
                    lines = text.split("\n")
                    self.assertEqual(lines[0], "bricks-scores 1")
                    self.assertIn(len(lines) - 3, (entries, entries + 1), text)
                    entries = len(lines) - 3
                    if delay is None:
                        break
                    self.play_to_the_name(page, "Kill")
                    page.key("Enter", True)
                    time.sleep(delay)
                finally:
                    page.stop()
            self.assertGreater(entries, 0, "no save was ever kept")
        finally:
            server.stop()
            shutil.rmtree(profile, ignore_errors=True)

    def test_bricks_keeps_its_stored_table_when_the_browser_cannot_store_the_save(self):
        # IndexedDB aborting the save's transaction at its end, as it does when the storage is
        # full (QuotaExceededError; Chromium lets small writes to a database past a quota, so
        # the abort is made by the page's own IndexedDB while window.storageFull says so): the
        # failure is one line, the stored table stays as it was, whole, and the next sync that
        # IndexedDB takes sends the page's newer table after all.
        abort_writes = """window.storageFull = true;
        (function (put) {
            IDBObjectStore.prototype.put = function () {
                var request = put.apply(this, arguments);
                var transaction = this.transaction;
                if (window.storageFull) {
                    request.addEventListener("success", function () { transaction.abort(); });
                }
                return request;
            };
        })(IDBObjectStore.prototype.put);"""
        body = "bricks-scores 1\n70 %s\n" % "Ann".encode().hex()
        stored = body + "end 1 %08x\n" % fnv1a(body.encode())
        read_table = f"FS.readFile({json.dumps(SCORES)}, {{encoding: 'utf8'}})"
        with self.opened(options.web, BRICKS, *BRICKS_VIEWPORT) as page:
            self.assertTrue(self.started(page), page.console)
            page.evaluate(f"FS.writeFile({json.dumps(SCORES)}, {json.dumps(stored)}); "
                          "new Promise(function (done) { FS.syncfs(false, done); })",
                          await_promise=True)
            since = self.reopen(page, page.evaluate("location.href"))
            self.assertTrue(poll(lambda: self.count(page, TABLE_ROW, WHITE) > 50), "Ann's row")
            page.evaluate(abort_writes)
            self.play_to_the_name(page, "Zo\u00eb")
            self.tap(page, "Enter")
            self.assertIsNotNone(page.wait_for_console(
                "Save data not written to the browser's storage: ", TIMEOUT, since), page.console)
            self.assertEqual(self.stored(page, SCORES), stored)
            newer = page.evaluate(read_table)
            self.assertNotEqual(newer, stored)

            page.evaluate("window.storageFull = false; Module.pinewhistlePersist()")
            self.assertTrue(poll(lambda: self.stored(page, SCORES) == newer), "sent at last")
            errors = [text for level, text in page.console[since:] if level == "error"]
            self.assertEqual(len(errors), 1, errors)
            since = self.reopen(page, page.evaluate("location.href"))
            self.assertEqual(page.evaluate(read_table), newer)
            self.assertEqual([text for level, text in page.console[since:] if level == "error"],
                             [])
            self.assertEqual(page.exceptions, [])

    def test_bricks_refuses_a_damaged_stored_table_and_keeps_it_aside(self):
        # A score raised by hand: the hash at the end no longer fits.
        damaged = "bricks-scores 1\n900 5a6f\nend 1 00000000\n"
        aside = SCORES + ".damaged"
        with self.opened(options.web, BRICKS, *BRICKS_VIEWPORT) as page:
            self.assertTrue(self.started(page), page.console)
            page.evaluate(f"FS.writeFile({json.dumps(SCORES)}, {json.dumps(damaged)}); "
                          "new Promise(function (done) { FS.syncfs(false, done); })",
                          await_promise=True)
            since = self.reopen(page, page.evaluate("location.href"))
            errors = [text for level, text in page.console[since:] if level == "error"]
            self.assertEqual(errors, [f"Save file {SCORES} is damaged; kept as {aside}"])
            self.assertTrue(poll(lambda: self.stored(page, aside) == damaged),
                            "kept aside in IndexedDB")
            self.assertIsNone(self.stored(page, SCORES))
            self.assertTrue(poll(lambda: self.count(page, BRICKS_TITLE, WHITE) > 200))
            self.assertEqual(self.count(page, TABLE_ROW, WHITE), 0, "an empty table")
            self.assertEqual(page.exceptions, [])

    def test_bricks_never_takes_a_stored_table_it_cannot_read_as_empty(self):
        # A folder where the table would be: after a reload the game says it cannot read it,
        # shows no table and leaves the folder as it was, in the page and in IndexedDB; so does
        # every reload after.
        is_folder = f"FS.isDir(FS.stat({json.dumps(SCORES)}).mode)"
        expected = (f"Save file {SCORES} cannot be read (a folder, not a file); it is kept and "
                    "nothing replaces it")
        with self.opened(options.web, BRICKS, *BRICKS_VIEWPORT) as page:
            self.assertTrue(self.started(page), page.console)
            page.evaluate(f"FS.mkdir({json.dumps(SCORES)}); "
                          "new Promise(function (done) { FS.syncfs(false, done); })",
                          await_promise=True)
            for visit in range(2):
                with self.subTest(visit=visit):
                    since = self.reopen(page, page.evaluate("location.href"))
                    self.assertTrue(poll(lambda: self.count(page, BRICKS_TITLE, WHITE) > 200))
                    errors = [text for level, text in page.console[since:] if level == "error"]
                    self.assertEqual(errors, [expected])
                    self.assertEqual(self.count(page, TABLE_ROW, WHITE), 0, "no table shown")
                    self.assertTrue(page.evaluate(is_folder), "the folder is still there")
            self.assertEqual(page.exceptions, [])

    def test_bricks_that_could_not_read_the_browsers_storage_never_writes_it(self):
        # IndexedDB refuses the page's first request only: the game starts with an empty table,
        # says so, and what it saves later must not replace the table it could not read.
        refuse_once = """(function () {
            var open = indexedDB.open, refused = false;
            indexedDB.open = function () {
                if (!refused) {
                    refused = true;
                    throw new Error("no storage here");
                }
                return open.apply(indexedDB, arguments);
            };
        })();"""
        with self.opened(options.web, BRICKS, *BRICKS_VIEWPORT, before_load=refuse_once) as page:
            self.assertTrue(self.started(page), page.console)
            errors = [text for level, text in page.console if level == "error"]
            self.assertEqual(errors, ["Save data not read from the browser's storage: Error: no "
                                      "storage here; nothing is kept in this visit"])
            self.assertTrue(poll(lambda: self.count(page, BRICKS_TITLE, WHITE) > 200))
            page.evaluate(f"FS.writeFile({json.dumps(SCORES)}, 'saved'); "
                          "new Promise(function (done) { FS.syncfs(false, done); })",
                          await_promise=True)
            self.assertIsNone(self.stored(page, SCORES))
            self.assertEqual(page.exceptions, [])


def main():
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--web", default=options.web)
    parser.add_argument("--desktop", default=options.desktop)
    known, rest = parser.parse_known_args()
    options.web = os.path.abspath(known.web)
    options.desktop = os.path.abspath(known.desktop)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
