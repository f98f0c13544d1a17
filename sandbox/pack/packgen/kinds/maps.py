"""A map's background tiles, walk grid and see-through regions, from a drawing in characters that is stretched over the map."""
import random
from typing import NamedTuple

import numpy
from PIL import Image, ImageChops

from packgen.art.palette import colour, colour_of, darker, lighter, mix, seed
from packgen.art.strokes import render
from packgen.kinds import files
from packgen.paths import SOURCES

TILE = 512
WALK_CELL = 16
OVERVIEW = (640, 400)
_GROUND_STEP = 2  # The ground is soft enough to be drawn at half size.


class Terrain(NamedTuple):
    is_open: bool
    ground: str = ""  # Empty for the row's colour.
    prop: str = ""
    joints: tuple = ()  # The size of its slabs or planks.


LEGEND = {
    ".": Terrain(True),
    ",": Terrain(True, prop="flowers"),
    ":": Terrain(True, "#8a6c42"),
    "+": Terrain(True, "#4f4a42", joints=(32, 20)),
    "~": Terrain(False, "#4c9cc4"),
    "*": Terrain(False, "#e2622b"),
    "=": Terrain(True, "#a5773f", joints=(10, 400)),
    "#": Terrain(False, "#6d6a66", joints=(20, 10)),
    "^": Terrain(False, prop="rock"),
    "T": Terrain(False, prop="tree"),
    "H": Terrain(False, prop="house"),
}

# The size in cells, the colours to choose from, and the strokes.
_PROPS = {
    "flowers": (0.7, ("pink", "white", "yellow"), "L green 4 30 90 28 60; L green 4 68 92 72 46; S c 28 56 15 10 5;"
                "S c 72 42 17 11 5; O orange 24 52 32 60; O orange 68 38 76 46"),
    "rock": (1.35, ("#8d8a82", "#9b9484"), "P c 6 90 14 52 38 26 66 32 90 62 95 90; P c+ 14 52 38 26 66 32 48 56;"
             "P c- 48 56 66 32 90 62 95 90 58 90"),
    "tree": (2.3, ("#3f8a45", "#56a04a", "#2f7a52"), "R wood 44 60 56 96 3; O c- 10 34 56 76; O c- 44 34 90 76;"
             "O c 18 6 82 66; O c+ 32 14 54 30"),
    "house": (3.9, ("#b5503c", "#3f6f8a"), "R paper 16 50 84 95 1; R wood 42 66 58 95 2; R teal 22 64 35 78 1;"
              "R teal 65 64 78 78 1; P c 22 20 78 20 86 44 97 54 3 54 14 44; L c- 5 20 20 80 20; L c- 3 5 54 95 54"),
}

# The props that hide who stands behind them. In cells: the width, the barred depth, and the depth hidden beyond that.
_SCREENS = {"house": (3, 2, 1.1), "tree": (1.6, 1, 1.1)}


def read_drawing(row):
    """The drawing as a 2D array of characters, row 0 at the top."""
    if not row.option("source"):
        raise ValueError("a map needs source=FILE")
    lines = (SOURCES / row.option("source")).read_text("utf-8").split()
    if len(set(map(len, lines))) != 1 or not set("".join(lines)) <= LEGEND.keys():
        raise ValueError(f'the lines of a map are equally long and made of: {" ".join(LEGEND)}')
    return numpy.array([list(line) for line in lines])


def walk_grid(drawing, tiles):
    """One byte for each cell, from the top row on: 0 where one can walk."""
    barred = numpy.isin(drawing, [sign for sign, terrain in LEGEND.items() if not terrain.is_open])
    for line, column in numpy.argwhere(drawing == "H"):  # The sign marks the door of a house of 3 by 2 cells.
        barred[max(0, line - 1):line + 1, max(0, column - 1):column + 2] = True
    cells = tuple(count * TILE // WALK_CELL for count in tiles)
    return Image.fromarray(barred.astype(numpy.uint8)).resize(cells, Image.NEAREST).tobytes()


def see_through_regions(drawing, tiles):
    """The open ground behind each house and tree, once for every tile that it touches."""
    across, down = tiles[0] * TILE / drawing.shape[1], tiles[1] * TILE / drawing.shape[0]
    elements = []
    for (line, column), sign in numpy.ndenumerate(drawing):
        width, barred, hidden = _SCREENS.get(LEGEND[sign].prop, (0, 0, 0))
        if not width or line < barred or not LEGEND[drawing[line - barred, column]].is_open:
            continue
        x, y = round((column + 0.5 - width / 2) * across), round((line + 1 - barred - hidden) * down)
        w, h = round(width * across), round(hidden * down)
        elements += [f'<object name="__{row:02}x{tile:02}" x="{x}" y="{y}"><polygon points="0,0 {w},0 {w},{h} 0,{h}"/></object>\n'
                     for row in range(max(0, y) // TILE, (y + h) // TILE + 1)
                     for tile in range(max(0, x) // TILE, (x + w) // TILE + 1)]
    return "".join(elements)


def _noise(size, grain, low, high, chance):
    coarse = chance.integers(low, high, (size[1] // grain + 2, size[0] // grain + 2), numpy.uint8)
    return Image.fromarray(coarse).resize(size, Image.BICUBIC)


def _surface(size, tint, joints, mottle):
    surface = Image.composite(Image.new("RGB", size, lighter(tint, 0.14)[:3]), Image.new("RGB", size, darker(tint, 0.14)[:3]), mottle)
    if joints:
        y, x = numpy.ogrid[:size[1], :size[0]]
        staggered = x + y // joints[1] % 2 * (joints[0] // 2)
        surface.paste(darker(tint, 0.24)[:3], mask=Image.fromarray((y % joints[1] == 0) | (staggered % joints[0] == 0)))
    return surface


def _ground(drawing, size, tint, chance, paving):
    mottle = ImageChops.add(_noise(size, 60, 0, 170, chance), _noise(size, 4, 0, 85, chance))
    ragged = _noise(size, 14, 0, 36, chance)
    ground = _surface(size, tint, (), mottle)
    for sign, terrain in LEGEND.items():
        if not terrain.ground or sign not in drawing:
            continue
        cells = Image.fromarray((drawing == sign).astype(numpy.uint8) * 220)
        own = colour(paving if sign == "+" and paving else terrain.ground)
        if terrain.joints:
            cover = cells.resize(tuple(8 * length for length in cells.size), Image.NEAREST).resize(size, Image.BILINEAR)
        else:
            cover = ImageChops.add(cells.resize(size, Image.BICUBIC), ragged)
        ground.paste(darker(mix(own, tint, 0.5), 0.25)[:3], mask=cover.point(lambda level: min(255, max(0, (level - 88) * 12))))
        ground.paste(_surface(size, own, terrain.joints, mottle), mask=cover.point(lambda level: min(255, max(0, (level - 112) * 40))))
    return ground


def _plant_props(picture, drawing, chance):
    across, down = picture.width / drawing.shape[1], picture.height / drawing.shape[0]
    sprites = {name: [render(strokes, colour(tint), round(cells * max(across, down)), 1.5).image() for tint in tints]
               for name, (cells, tints, strokes) in _PROPS.items()}
    for (line, column), sign in numpy.ndenumerate(drawing):
        if prop := LEGEND[sign].prop:
            sprite, stray = chance.choice(sprites[prop]), 0 if prop == "house" else 0.16
            x, y = (column + 0.5 + chance.uniform(-stray, stray)) * across, (line + 1 + chance.uniform(-stray, 0)) * down
            picture.paste(sprite, (round(x - sprite.width / 2), round(y - sprite.height)), sprite)


@files
def map_(row):
    """The size counts tiles; `paving=COLOUR` gives the paving a tone of its own."""
    drawing, (columns, lines) = read_drawing(row), row.size
    size = (columns * TILE, lines * TILE)
    ground = _ground(drawing, (size[0] // _GROUND_STEP, size[1] // _GROUND_STEP), colour_of(row, "#7fae58"),
                     numpy.random.default_rng(seed(row.path)), row.option("paving"))
    picture = ground.resize(size, Image.BILINEAR)
    _plant_props(picture, drawing, random.Random(seed(row.path)))
    tiles = {f"{row.path}/__{line:02}x{column:02}.jpg": picture.crop((column * TILE, line * TILE, (column + 1) * TILE, (line + 1) * TILE))
             for line in range(lines) for column in range(columns)}
    return tiles | {f"{row.path}/{row.path.rsplit('/', 1)[-1]}.png": picture.resize(OVERVIEW, Image.BOX),
                    f"{row.path}/point.txt": walk_grid(drawing, row.size),
                    f"{row.path}/transparent.txt": see_through_regions(drawing, row.size)}
