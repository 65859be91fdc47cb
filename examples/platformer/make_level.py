#!/usr/bin/env python3
"""Writes the platformer example's level as Tiled would save it, beside this script in assets/.

Run it again after changing the level; the files it writes are committed with it.
  level.tmj  a 60 x 12 map of 16 x 16 cells: the layer "ground" (class "solid": every tile of it
             stands in the way) of a floor with a pit, ledges and a step, the layer "sky"
             (clouds, drawn only) behind it, and the object layer "pickups" of coins (ellipses
             of class "coin")
  tiles.png  its tileset, 64 x 16: grass on earth, earth, a brick ledge, a cloud
"""
import json
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
WIDTH, HEIGHT, CELL = 60, 12, 16
GRASS, EARTH, BRICK, CLOUD = 1, 2, 3, 4


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top to bottom."""
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def tile_pixel(tile, x, y):
    if tile == 0:  # grass on earth
        return (84, 170, 62, 255) if y < 4 else (130, 88, 52, 255) if (x + y) % 5 else (112, 74, 44, 255)
    if tile == 1:  # earth
        return (130, 88, 52, 255) if (x * 3 + y) % 7 else (112, 74, 44, 255)
    if tile == 2:  # brick ledge: mortar lines every 8 pixels, offset by row
        mortar = y % 8 == 7 or (x + (4 if y >= 8 else 0)) % 8 == 7
        return (200, 196, 188, 255) if mortar else (176, 72, 52, 255)
    # cloud: a soft white blob
    dx, dy = x - 7.5, (y - 9.5) * 1.6
    return (250, 250, 255, 230) if dx * dx + dy * dy < 56 else (0, 0, 0, 0)


def tiles_png():
    rows = [[tile_pixel(x // CELL, x % CELL, y) for x in range(4 * CELL)] for y in range(CELL)]
    write_png(HERE / "assets" / "tiles.png", 4 * CELL, CELL, rows)


def ground_cells():
    cells = [[0] * WIDTH for _ in range(HEIGHT)]
    for x in range(WIDTH):
        if 20 <= x <= 22:  # the pit
            continue
        cells[10][x] = GRASS
        cells[11][x] = EARTH
    for x in range(8, 12):
        cells[7][x] = BRICK
    for x in range(14, 17):
        cells[5][x] = BRICK
    for y in (8, 9):  # a step two cells high
        for x in (30, 31):
            cells[y][x] = GRASS if y == 8 else EARTH
    for x in range(40, 45):
        cells[6][x] = BRICK
    for x in (0, WIDTH - 1):  # walls at either end
        for y in range(10):
            cells[y][x] = EARTH
    return cells


def sky_cells():
    cells = [[0] * WIDTH for _ in range(HEIGHT)]
    for x, y in ((4, 2), (5, 2), (18, 1), (27, 3), (28, 3), (36, 1), (50, 2), (51, 2)):
        cells[y][x] = CLOUD
    return cells


def tile_layer(layer_id, name, cells, **extra):
    return dict({"id": layer_id, "name": name, "type": "tilelayer", "x": 0, "y": 0,
                 "width": WIDTH, "height": HEIGHT, "opacity": 1, "visible": True,
                 "data": [gid for row in cells for gid in row]}, **extra)


COINS = ((9, 6), (10, 6), (15, 4), (25, 9), (33, 7), (42, 5), (55, 9))


def pickups():
    objects = []
    for number, (x, y) in enumerate(COINS, start=1):
        objects.append({"id": number, "name": "coin", "type": "coin", "ellipse": True,
                        "x": x * CELL + 4, "y": y * CELL + 4, "width": 8, "height": 8,
                        "rotation": 0, "visible": True})
    return {"id": 3, "name": "pickups", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
            "visible": True, "draworder": "topdown", "objects": objects}


def level():
    return {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": WIDTH, "height": HEIGHT, "tilewidth": CELL,
        "tileheight": CELL, "infinite": False, "nextlayerid": 4, "nextobjectid": len(COINS) + 1,
        "tilesets": [{"firstgid": 1, "name": "tiles", "image": "tiles.png", "imagewidth": 4 * CELL,
                      "imageheight": CELL, "tilewidth": CELL, "tileheight": CELL, "tilecount": 4,
                      "columns": 4, "margin": 0, "spacing": 0}],
        "layers": [tile_layer(1, "sky", sky_cells()),
                   tile_layer(2, "ground", ground_cells(), **{"class": "solid"}),
                   pickups()],
    }


if __name__ == "__main__":
    (HERE / "assets").mkdir(exist_ok=True)
    tiles_png()
    (HERE / "assets" / "level.tmj").write_text(json.dumps(level(), indent=1) + "\n")
