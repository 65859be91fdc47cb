#!/usr/bin/env python3
"""Draws the example games' sprite sheets as PNG files beside this script.

Run it again after changing a drawing; the PNGs it writes are committed with it.
  beetle.png  4 frames of 25 x 25 side by side: a round beetle facing right (+x), its
              stripes running back to front as it walks (the move example, drawn 4 x larger)
  ball.png    4 frames of 16 x 16: a white ball with a shine going round (the bounce example,
              tinted per ball)
"""
import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top to bottom."""
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def beetle(frame):
    size = 25
    centre = size / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x + 0.5 - centre, y + 0.5 - centre
            distance = math.hypot(dx, dy)
            if distance > centre:
                row.append((0, 0, 0, 0))
            elif dx > 4 and abs(dy) < (centre - dx) * 0.9:
                row.append((255, 255, 255, 255))  # the head, pointing right
            elif distance > centre - 1.5:
                row.append((120, 60, 0, 255))  # the rim
            elif (x - frame * 2) % 8 < 3:
                row.append((200, 90, 0, 255))  # stripes that walk forward
            else:
                row.append((255, 150, 30, 255))
        rows.append(row)
    return rows


def ball(frame):
    size = 16
    centre = size / 2
    angle = frame * math.pi / 2
    shine = (centre + 4 * math.cos(angle), centre + 4 * math.sin(angle))
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            if math.hypot(px - centre, py - centre) > centre:
                row.append((0, 0, 0, 0))
            elif math.hypot(px - shine[0], py - shine[1]) < 2.5:
                row.append((255, 255, 255, 255))
            else:
                row.append((190, 190, 190, 255))
        rows.append(row)
    return rows


def sheet(draw, frames):
    drawn = [draw(frame) for frame in range(frames)]
    return [sum((frame[y] for frame in drawn), []) for y in range(len(drawn[0]))]


def main():
    for name, draw in (("beetle", beetle), ("ball", ball)):
        rows = sheet(draw, 4)
        write_png(HERE / f"{name}.png", len(rows[0]), len(rows), rows)


if __name__ == "__main__":
    main()
