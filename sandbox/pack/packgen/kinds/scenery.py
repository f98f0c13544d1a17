"""Backdrops and light."""
import random

import numpy

from packgen.art.canvas import Canvas, around, grid, inset, tinted
from packgen.art.palette import BLACK, GOLD, INK, PAPER, colour, colour_of, darker, faded, lighter, mix, seed
from packgen.kinds import picture

_RIDGES = 4


def _ridge(canvas, chance, level, swing):
    xs = numpy.linspace(0, canvas.width, 120)
    waves = sum(numpy.sin(xs / canvas.height * pace + chance.uniform(0, 7)) / pace for pace in (2.3, 5.1, 9.7, 19))
    ys = canvas.height * (level - abs(waves) * swing)
    return [*zip(xs, ys), (canvas.width, canvas.height), (0, canvas.height)]


@picture
def backdrop(row):
    """Misty hills in the row's colour; `ground` flattens the lower part into a floor."""
    canvas, tint, chance = Canvas(row.size), colour_of(row, "teal"), random.Random(seed(row.path))
    (width, height), mist = row.size, mix(lighter(tint, 0.6), PAPER, 0.5)
    horizon = 0.42 if row.option("ground", False) else 1.0
    canvas.rect(canvas.box, darker(tint, 0.1))
    canvas.rect((0, 0, width, height * horizon), [mix(tint, colour("night"), 0.25), lighter(tint, 0.4), mist, mist])
    sun = (width * chance.uniform(0.62, 0.85), height * horizon * 0.24)
    for radius, opacity in ((0.17, 0.08), (0.12, 0.14), (0.075, 0.9)):
        canvas.ellipse(around(*sun, height * horizon * radius), faded(lighter(GOLD, 0.75), opacity))
    for number in range(_RIDGES):
        hill = mix(mist, darker(tint, 0.55), (number + 1) / _RIDGES)
        canvas.polygon(_ridge(canvas, chance, horizon * (0.6 + 0.125 * number), horizon * (0.46 - 0.07 * number)),
                       [hill, mix(hill, mist, 0.45 if number < _RIDGES - 1 else 0)])
    if horizon < 1:
        earth = mix(darker(tint, 0.2), colour("tan"), 0.4)
        canvas.rect((0, height * horizon, width, height), [lighter(earth, 0.12), darker(earth, 0.3)])
        for ring in (0.44, 0.3):
            canvas.ellipse(around(width / 2, height * 0.7, width * ring, height * ring * 0.55), faded(PAPER, 0.07))
    canvas.text(inset(canvas.box, min(row.size) * 0.12), row.caption, [PAPER, GOLD], row.option("font", 56), INK)
    return canvas


@picture
def glow(row):
    """Soft round light; `rays` gives it beams, `ring` hollows it."""
    x, y = grid(row.size)
    distance = numpy.hypot(x, y)
    light = numpy.clip(1 - distance, 0, 1)
    if row.option("rays", False):
        light = light ** 0.8 * (0.55 + 0.45 * numpy.cos(12 * numpy.arctan2(y, x))) + light ** 2
    elif row.option("ring", False):
        light = numpy.clip(1 - abs(distance - 0.78) / 0.22, 0, 1) ** 2
    else:
        light = light * light * (3 - 2 * light)
    return tinted(colour_of(row, "yellow"), light)


@picture
def shadow(row):
    x, y = grid(row.size)
    return tinted(faded(BLACK, 0.4), (1 - numpy.hypot(x, y)) * 2.5)
