"""The pictures of the way into the game: the landscape, the logo and what moves around them."""
import math
import random

import numpy
from PIL import Image, ImageFilter

from packgen.art.canvas import Canvas, around, grid, star_points, tinted
from packgen.art.palette import GOLD, INK, PAPER, WHITE, colour, colour_of, darker, faded, lighter, mix, seed
from packgen.kinds import picture

_DAWN = colour("#ffe3b3")
_WATER_LINE = 0.7


def _peaks(canvas, chance, count, foot, rise, fill):
    """A range of steep, round-topped mountains; gives the height of its outline at any x."""
    xs = numpy.linspace(0, canvas.width, 500)
    tops = numpy.zeros_like(xs)
    for number in range(count):
        middle = (number + chance.uniform(0.1, 0.9)) / count * canvas.width
        # Low in the middle, where the logo and the figures stand.
        height = rise * chance.uniform(0.6, 1) * (0.35 + 1.3 * abs(middle / canvas.width - 0.5))
        tops = numpy.maximum(tops, height * numpy.exp(-abs((xs - middle) / (height * 0.3 + 24)) ** 2.3))
    crags = sum(numpy.sin(xs / pace + chance.uniform(0, 7)) * pace for pace in (3.1, 6.7, 15)) * 0.22
    ys = foot - tops - crags - rise * 0.05
    canvas.polygon([*zip(xs, ys), (canvas.width, foot), (0, foot)], fill)


def _pagoda(canvas, x, foot, size, tint):
    for storey in range(5):
        half, y = size * (1 - storey * 0.14), foot - storey * size * 0.82
        canvas.rect((x - half * 0.55, y - size * 0.6, x + half * 0.55, y), tint)
        canvas.rect(around(x, y - size * 0.26, half * 0.13, size * 0.14), _DAWN)
        eaves = [(x + half * 1.2 * u, y - size * (0.48 + 0.2 * u ** 4)) for u in numpy.linspace(-1, 1, 15)]
        canvas.polygon([*eaves, (x + half * 0.7, y - size * 0.68), (x + half * 0.3, y - size * 0.92),
                        (x - half * 0.3, y - size * 0.92), (x - half * 0.7, y - size * 0.68)], tint)
    canvas.line([(x, foot - size * 4), (x, foot - size * 4.9)], tint, 2)


def _bough(canvas, chance, start, angle, length, width, blossoms):
    end = (start[0] + length * math.cos(angle), start[1] + length * math.sin(angle))
    canvas.line([start, end], colour("#2a1a1c"), width)
    if width < 7:
        blossoms += [(end[0] + chance.gauss(0, 11), end[1] + chance.gauss(0, 9)) for _ in range(2)]
    if width > 2.2:
        for turn in (-0.42, 0.4):
            _bough(canvas, chance, end, angle + turn + chance.uniform(-0.2, 0.2), length * chance.uniform(0.62, 0.8),
                   width * 0.64, blossoms)


def _blossom(canvas, chance, x, y):
    size, petals = chance.uniform(3, 5), mix(colour("pink"), WHITE, chance.uniform(0.2, 0.8))
    for point in star_points(x, y, size, size, 5, chance.uniform(0, 2))[::2]:
        canvas.ellipse(around(*point, size * 0.75), petals)
    canvas.ellipse(around(x, y, size * 0.4), GOLD)


def _lake(canvas, chance, sun, tint, deep=False):
    (width, height), shore = (canvas.width, canvas.height), canvas.height * _WATER_LINE
    mirrored = canvas.image().crop((0, 0, width, round(shore))).transpose(Image.FLIP_TOP_BOTTOM)
    canvas.paste(mirrored.filter(ImageFilter.GaussianBlur(4)), (0, shore, width, height))
    if deep:
        # Dark enough for the light texts that lie on the water.
        canvas.rect((0, shore, width, height), [faded(darker(tint, 0.3), 0.45), faded(darker(tint, 0.65), 0.92)])
    else:
        canvas.rect((0, shore, width, height), [faded(lighter(tint, 0.5), 0.2), faded(darker(tint, 0.6), 0.85)])
    for _ in range(90):
        depth = chance.random() ** 1.6
        x = chance.gauss(sun[0], 30 + 90 * depth) if chance.random() < 0.45 else chance.uniform(0, width)
        canvas.ellipse(around(x, shore + 4 + depth * (height - shore), chance.uniform(12, 46) * (0.6 + depth), 0.9),
                       faded(_DAWN, 0.36 - 0.26 * depth))


@picture
def vista(row):
    """Peaks above a lake at dawn, with a pagoda and a bough in blossom; `close` leaves those two out, and `deep`
    darkens the water for light texts."""
    canvas, tint, chance = Canvas(row.size), colour_of(row, "teal"), random.Random(seed(row.path))
    (width, height), shore = row.size, row.size[1] * _WATER_LINE
    mist = mix(lighter(tint, 0.7), _DAWN, 0.6)
    canvas.rect((0, 0, width, shore), [darker(tint, 0.3), lighter(tint, 0.25), mist, _DAWN])
    sun = (width * 0.68, height * 0.47)
    x, y = grid((128, 128))
    canvas.paste(tinted(lighter(_DAWN, 0.6), numpy.clip(1 - numpy.hypot(x, y), 0, 1) ** 2), around(*sun, height * 0.5))
    canvas.ellipse(around(*sun, height * 0.06), lighter(_DAWN, 0.9))
    for layer, (count, rise) in enumerate(((13, 0.56), (10, 0.5), (7, 0.4), (12, 0.13))):
        rock = mix(mist, darker(tint, 0.55), (layer + 1) / 4.2)
        _peaks(canvas, chance, count, shore, height * rise, [rock, mix(rock, mist, 0.75 - 0.17 * layer)])

    shade = darker(tint, 0.72)
    if not row.option("close", False):
        canvas.arc(around(width * 0.86, shore, width * 0.13, height * 0.06), 180, 360, shade)
        _pagoda(canvas, width * 0.86, shore - height * 0.052, height * 0.047, shade)
    _lake(canvas, chance, sun, tint, row.option("deep", False))
    if not row.option("close", False):
        blossoms = []
        _bough(canvas, chance, (-20, height * 0.08), 0.3, width * 0.09, 15, blossoms)
        for place in blossoms:
            _blossom(canvas, chance, *place)
    return canvas


@picture
def logo(row):
    """The caption on a ring of the row's colour; `lowered` keeps the top of the picture free."""
    canvas, tint = Canvas(row.size), colour_of(row, "jade")
    lowered = row.option("lowered", False)
    x, y = canvas.width / 2, canvas.height * (0.6 if lowered else 0.5)
    radius = canvas.height - y - 8
    canvas.ellipse(around(x, y, radius), [lighter(tint, 0.45), darker(tint, 0.35)], stroke=radius * 0.46)
    for share, stroke in ((1, 3.5), (0.9, 1), (0.56, 2.5)):
        canvas.ellipse(around(x, y, radius * share), [lighter(GOLD, 0.6), darker(GOLD, 0.2)], stroke=stroke)
    for stud in star_points(x, y, radius * 0.73, radius * 0.73, 8):
        canvas.polygon(star_points(*stud, 5.5, 2, 4), lighter(GOLD, 0.5))
    for side in (-1, 1):
        canvas.polygon([(x + side * radius * 0.7, y + 46), (x + side * canvas.width * 0.45, y + 50),
                        (x + side * radius * 0.7, y + 54)], GOLD)
    words = (12, y - 48, canvas.width - 12, y + 44)
    canvas.text(tuple(edge + 3 for edge in words), row.caption, faded(INK, 0.5), outline=faded(INK, 0.35))
    canvas.text(words, row.caption, [WHITE, lighter(GOLD, 0.45), colour("orange")], outline=darker(tint, 0.8))
    return canvas


def _progress(row):
    return (row.option("at", 0) + 0.5) / row.option("of", 1)


@picture
def gleam(row):
    """Frame `at` of `of` of a glint that crosses the picture."""
    x, y = grid(row.size)
    x, y = (x - (_progress(row) * 2 - 1) * 0.85) * row.size[0] / row.size[1], y - 0.2
    return tinted(WHITE, numpy.exp(-9 * numpy.sqrt(abs(x * y)) - 4 * numpy.hypot(x, y)) * 2.2)


@picture
def halo(row):
    """Frame `at` of `of` of a ring of light that spreads on the ground under a fading beam."""
    (x, y), progress = grid(row.size), _progress(row)
    ring = numpy.clip(1 - abs(numpy.hypot(x, y * 3.4) - 0.2 - 0.65 * progress) / 0.14, 0, 1)
    beam = numpy.clip(1 - abs(x) / 0.55, 0, 1) * numpy.clip(numpy.minimum(1 + y, 0.6 - y * 4), 0, 1)
    return tinted(colour_of(row, "yellow"), ring * (1.1 - progress) + beam * math.sin(progress * math.pi))


@picture
def cloud(row):
    (x, y), chance = grid(row.size), random.Random(seed(row.path))
    puffs = [(chance.uniform(-0.55, 0.55), chance.uniform(-0.3, 0.3), chance.uniform(0.14, 0.26)) for _ in range(9)]
    body = sum(numpy.exp(-((x - across) / size) ** 2 - ((y - down) / size / 1.1) ** 2) for across, down, size in puffs)
    return tinted(colour_of(row, "white"), (1 - numpy.exp(-1.3 * body)) * (1 - x ** 6) * (1 - y ** 6))


@picture
def crane(row):
    """A bird at wing `beat` 0 to 3, flying to the right or `left`."""
    canvas, tint = Canvas(row.size), colour_of(row, "white")
    tip = (0.04, 0.3, 0.92, 0.62)[row.option("beat", 0)]

    def scaled(*points):
        return [(canvas.width * (1 - x if row.option("left", False) else x), canvas.height * y) for x, y in points]
    canvas.polygon(scaled((0.44, 0.54), (0.52, tip), (0.62, 0.54)), darker(tint, 0.2))
    canvas.line(scaled((0.05, 0.62), (0.35, 0.56)), INK, 1)
    canvas.polygon(scaled((0.24, 0.56), (0.5, 0.47), (0.68, 0.52), (0.5, 0.64)), tint)
    canvas.line(scaled((0.62, 0.53), (0.76, 0.5), (0.86, 0.45)), tint, 2.4)
    canvas.line(scaled((0.87, 0.45), (0.97, 0.47)), colour("red"), 1.3)
    canvas.polygon(scaled((0.38, 0.55), (0.26, tip), (0.48, (tip + 0.5) / 2), (0.58, 0.53)), tint)
    return canvas


@picture
def field(row):
    """An input box with free margins above and below, for rows that overlap, and `gap` free on its right."""
    canvas = Canvas(row.size)
    box = (1, 6, canvas.width - row.option("gap", 1), canvas.height - 6)
    canvas.rect(box, colour_of(row, "ink"), 9)
    canvas.rect(box, faded(GOLD, 0.6), 9, stroke=1.2)
    return canvas


@picture
def groove(row):
    """The track of the loading bar, with `margin` free at both ends."""
    canvas, margin = Canvas(row.size), row.option("margin", 1)
    box = (margin, 1, canvas.width - margin, canvas.height - 1)
    canvas.rect(box, colour_of(row, "dark"), canvas.height / 2)
    canvas.rect(box, [lighter(GOLD, 0.4), darker(GOLD, 0.2)], canvas.height / 2, stroke=2)
    return canvas


@picture
def form_plate(row):
    """The backing of the default login form, which hangs it by the middle of its two captions."""
    canvas = Canvas(row.size)
    x, y = canvas.width / 2, canvas.height / 2
    box = (x - 74, 2, canvas.width - 34, canvas.height - 2)
    canvas.rect(box, colour_of(row, "ink"), 16)
    canvas.rect(box, [lighter(GOLD, 0.4), darker(GOLD, 0.2)], 16, stroke=1.6)
    for line, shift in zip(row.caption.split("\n"), (-20, 27)):
        canvas.text(around(x + 4, y + shift, 66, 16), line, PAPER, 21)
    return canvas


@picture
def dais(row):
    """A round stone platform under a soft light. A figure stands 84.5 px below the picture's middle."""
    canvas = Canvas(row.size)
    x, y, across, down = canvas.width / 2, canvas.height / 2 + 84.5, canvas.width * 0.34, 34
    light = numpy.clip(1 - numpy.hypot(*grid((96, 96))), 0, 1) ** 1.5
    canvas.paste(tinted(faded(_DAWN, 0.55), light), canvas.box)
    for grow, drop in ((1.2, 22), (1, 0)):
        for depth in range(14, 0, -1):
            canvas.ellipse(around(x, y + drop + depth, across * grow, down * grow), darker(colour("tan"), 0.35 + depth / 50))
        canvas.ellipse(around(x, y + drop, across * grow, down * grow), [PAPER, colour("sand")])
    for share in (0.88, 0.6):
        canvas.ellipse(around(x, y, across * share, down * share), darker(GOLD, 0.15), stroke=1.5)
    return canvas


@picture
def verse(row):
    """A heading and lines of text. Asterisks that end a line become stars."""
    canvas, tint = Canvas(row.size), colour_of(row, "dark")
    heading, *lines = row.caption.split("\n")
    canvas.text((0, 0, canvas.width, 46), heading, darker(colour("red"), 0.25), 34)
    for number, line in enumerate(lines):
        y, words = 52 + number * 35, line.rstrip("* ")
        stars = line.count("*")
        canvas.text((0, y - 15, canvas.width * (0.5 if stars else 1), y + 15), words, tint, 20)
        for star in range(stars):
            canvas.polygon(star_points(canvas.width * 0.56 + star * 18, y, 8.5, 3.6, 5), colour("orange"))
    return canvas
