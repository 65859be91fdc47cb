#!/usr/bin/env python3
"""Draws the example games' sprite sheets as PNG files beside this script.

Run it again after changing a drawing; the PNGs it writes are committed with it.
  beetle.png  4 frames of 25 x 25 side by side: a round beetle facing right (+x), its
              stripes running back to front as it walks (the move example, drawn 4 x larger)
  ball.png    4 frames of 16 x 16: a white ball with a shine going round (the bounce example,
              tinted per ball)
  bricks.png  the bricks example's sheet, grey to be tinted, 144 x 21: its top row 4 frames of
              a 36 x 10 brick, standing and then crumbling away; below them 2 frames of the
              48 x 6 paddle, a light running along it; last 4 frames of the 5 x 5 ball, its
              shine going round
  flyers.png  the world and split-screen examples' sheet, 128 x 72: its top row 4 frames of
              a 32 x 24 bird facing right (+x), its wings beating, white and grey to be
              tinted; below them 4 frames of a 16 x 16 gem, its glint going round; beside them
              a 32 x 48 fir tree and an 8 x 8 soft white spark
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


BRICK_WIDTH, BRICK_HEIGHT = 36, 10
PADDLE_WIDTH, PADDLE_HEIGHT = 48, 6
BALL = 5


def brick(frame):
    """Frame 0 stands, bevelled light at the top left and dark at the bottom right; in frames 1
    to 3 cracks spread from the middle while pieces fall away and the rest fades."""
    rows = []
    for y in range(BRICK_HEIGHT):
        row = []
        for x in range(BRICK_WIDTH):
            shade = 200
            if x == 0 or y == 0:
                shade = 255
            elif x == BRICK_WIDTH - 1 or y == BRICK_HEIGHT - 1:
                shade = 120
            alpha = 255 - frame * 70
            crack = abs((x * 7 + y * 13) % 17 - 8) < frame and abs(x - BRICK_WIDTH / 2) < frame * 7
            fallen = (x * 5 + y * 3 + frame * 11) % 10 < (frame - 1) * 3
            if frame and (crack or fallen):
                row.append((0, 0, 0, 0))
            else:
                row.append((shade, shade, shade, alpha))
        rows.append(row)
    return rows


def paddle(frame):
    """A rounded bar whose light runs along it, half the bar a frame."""
    rows = []
    for y in range(PADDLE_HEIGHT):
        row = []
        for x in range(PADDLE_WIDTH):
            corner = (x in (0, PADDLE_WIDTH - 1)) and (y in (0, PADDLE_HEIGHT - 1))
            lit = abs(x - (12 + frame * 24)) < 6 and 0 < y < 3
            shade = 255 if lit else 230 if y < 2 else 170
            row.append((0, 0, 0, 0) if corner else (shade, shade, shade, 255))
        rows.append(row)
    return rows


def small_ball(frame):
    """A round white ball whose one bright pixel goes round its rim."""
    shine = [(1, 1), (3, 1), (3, 3), (1, 3)][frame]
    rows = []
    for y in range(BALL):
        row = []
        for x in range(BALL):
            if (x in (0, BALL - 1)) and (y in (0, BALL - 1)):
                row.append((0, 0, 0, 0))
            elif (x, y) == shine:
                row.append((255, 255, 255, 255))
            else:
                row.append((215, 215, 215, 255))
        rows.append(row)
    return rows


def padded(rows, width):
    return [row + [(0, 0, 0, 0)] * (width - len(row)) for row in rows]


def bricks_sheet():
    width = 4 * BRICK_WIDTH
    return (padded(sheet(brick, 4), width) + padded(sheet(paddle, 2), width) +
            padded(sheet(small_ball, 4), width))


BIRD_WIDTH, BIRD_HEIGHT = 32, 24
GEM = 16
TREE_WIDTH, TREE_HEIGHT = 32, 48
SPARK = 8


def bird(frame):
    """A round body facing right with a beak and an eye, its wing up, level, down and level."""
    wing_tip = [-9, -2, 6, -2][frame]
    rows = []
    for y in range(BIRD_HEIGHT):
        row = []
        for x in range(BIRD_WIDTH):
            px, py = x + 0.5, y + 0.5
            body = ((px - 15) / 11) ** 2 + ((py - 13) / 7) ** 2
            # The wing: a triangle from the shoulder to its tip above or below the back.
            across = (px - 8) / 12
            wing = 0 <= across <= 1 and abs(py - (12 + wing_tip * (1 - across))) < 3.4 - 2 * across
            if 25 <= px < 31 and abs(py - 13) < (31 - px) * 0.45:
                row.append((255, 170, 40, 255))  # the beak
            elif math.hypot(px - 21.5, py - 10.5) < 1.6:
                row.append((20, 20, 30, 255))  # the eye
            elif wing:
                row.append((150, 150, 160, 255))
            elif body <= 1:
                row.append((255, 255, 255, 255) if body < 0.75 else (190, 190, 200, 255))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def gem(frame):
    """A diamond, light at its top, with a glint that goes round it."""
    centre = GEM / 2
    glint = [(8, 3), (12, 8), (8, 13), (4, 8)][frame]
    rows = []
    for y in range(GEM):
        row = []
        for x in range(GEM):
            px, py = x + 0.5, y + 0.5
            if abs(px - centre) + abs(py - centre) > centre - 0.5:
                row.append((0, 0, 0, 0))
            elif math.hypot(px - glint[0] - 0.5, py - glint[1] - 0.5) < 1.5:
                row.append((255, 255, 255, 255))
            else:
                shade = 255 if py < centre else 170
                row.append((60, shade, 230, 255))
        rows.append(row)
    return rows


def tree():
    """A fir of three tiers on a brown trunk."""
    rows = []
    for y in range(TREE_HEIGHT):
        row = []
        for x in range(TREE_WIDTH):
            px, py = x + 0.5, y + 0.5
            offset = abs(px - TREE_WIDTH / 2)
            tier = min(py % 13, 13) if py < 39 else None
            if py >= 39:
                row.append((110, 70, 30, 255) if offset < 3 else (0, 0, 0, 0))
            elif offset < (tier + 2 + py / 6) * 0.9:
                shade = 120 if px < TREE_WIDTH / 2 else 90
                row.append((30, shade, 50, 255))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def spark():
    """A white dot whose alpha falls off from its middle."""
    centre = SPARK / 2
    return [[(255, 255, 255, max(0, int(255 * (1 - math.hypot(x + 0.5 - centre, y + 0.5 - centre) /
                                                   centre))))
             for x in range(SPARK)] for y in range(SPARK)]


def flyers_sheet():
    width = 4 * BIRD_WIDTH
    below = [sum(parts, []) for parts in zip(
        padded(sheet(gem, 4), 4 * GEM) + [[(0, 0, 0, 0)] * (4 * GEM)] * (TREE_HEIGHT - GEM),
        tree(),
        padded(spark(), width - 4 * GEM - TREE_WIDTH) +
        [[(0, 0, 0, 0)] * (width - 4 * GEM - TREE_WIDTH)] * (TREE_HEIGHT - SPARK))]
    return sheet(bird, 4) + below


def main():
    for name, draw in (("beetle", beetle), ("ball", ball)):
        rows = sheet(draw, 4)
        write_png(HERE / f"{name}.png", len(rows[0]), len(rows), rows)
    rows = bricks_sheet()
    write_png(HERE / "bricks.png", len(rows[0]), len(rows), rows)
    rows = flyers_sheet()
    write_png(HERE / "flyers.png", len(rows[0]), len(rows), rows)


if __name__ == "__main__":
    main()
