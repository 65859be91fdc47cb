#!/usr/bin/python3
"""A game as its players meet it on the web: the template game's page, unpacked from its zip into
a folder of its own, served as a static web server would and opened in Debian's headless
Chromium: the page carries the game's title, the game draws its square (its pixels) and nothing
where it keeps black, and the console stays clean.

  shipped_web.py GAME-web.zip

Run it under Debian's /usr/bin/python3, which has python3-websocket.
"""

import os
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "web"))
import browser  # noqa: E402

TIMEOUT = 20.0
# The template draws a 100 px square of this colour at (350, 250) on black.
SQUARE_CENTRE = (395, 295, 10, 10)
SQUARE_COLOUR = (0, 160, 255)
BLACK_SPOT = (700, 500, 8, 8)
# WebGL on SwiftShader may round a channel differently from the desktop's renderers.
TOLERANCE = 2


def pixels(page, clip):
    _, _, rows = browser.decode_png(page.screenshot(clip=clip))
    return [pixel for row in rows for pixel in row]


def all_near(page, clip, colour):
    return all(max(abs(a - b) for a, b in zip(pixel, colour)) <= TOLERANCE
               for pixel in pixels(page, clip))


def main(zip_path):
    with tempfile.TemporaryDirectory(prefix="pinewhistle-shipped-web-") as folder:
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(folder)
        (site,) = [os.path.join(folder, name) for name in os.listdir(folder)]
        with browser.WebServer(site) as server, browser.Browser(800, 600) as page:
            page.open(server.url + "index.html")
            title = page.evaluate("document.title")
            if title != "My Game":
                return f"the page's title is {title!r}"
            deadline = time.monotonic() + TIMEOUT
            while not all_near(page, SQUARE_CENTRE, SQUARE_COLOUR):
                if time.monotonic() > deadline:
                    return f"no square drawn; console: {page.console} {page.exceptions}"
                page.pump(0.2)
            if not all_near(page, BLACK_SPOT, (0, 0, 0)):
                return "lit where the game draws nothing"
            page.pump(2.0)
            errors = [text for level, text in page.console if level in ("error", "assert")]
            if errors or page.exceptions:
                return f"console: {errors} {page.exceptions}"
    return None


if __name__ == "__main__":
    failure = main(sys.argv[1])
    if failure:
        print(f"shipped web game: {failure}", file=sys.stderr)
        sys.exit(1)
    print("shipped web game: the square drawn, the console clean")
