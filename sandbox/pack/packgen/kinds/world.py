"""The picture of the world in the map dialog."""
import random

from packgen.art.canvas import Canvas, around
from packgen.art.palette import INK, PAPER, colour, darker, seed
from packgen.kinds import picture

_LANDS = ("#8fb86a", "#a9bd6c", "#7fb08a", "#c2b27a")


@picture
def world(row):
    """The caption lists the places as "X Y NAME", divided by ";". As in the game, y counts from the bottom."""
    canvas, chance = Canvas(row.size), random.Random(seed(row.path))
    canvas.rect(canvas.box, colour("#7db4cf"))
    places = [(int(x), canvas.height - int(y), name) for x, y, name in (place.split(None, 2) for place in row.caption.split(";"))]

    patches = [(around(x + chance.uniform(-34, 34), y + chance.uniform(-24, 30), chance.uniform(32, 50), chance.uniform(26, 40)),
                colour(_LANDS[number % len(_LANDS)])) for number, (x, y, _) in enumerate(places) for _ in range(9)]
    for (left, top, right, bottom), _ in patches:
        canvas.ellipse((left - 4, top - 4, right + 4, bottom + 4), colour("#e8dcae"))
    for box, land in patches:
        canvas.ellipse(box, land)

    for x, y, name in places:
        canvas.ellipse(around(x, y, 9), darker(PAPER, 0.7))
        canvas.ellipse(around(x, y, 6), PAPER)
        canvas.text(around(x, y + 25, 68, 10), name, PAPER, outline=INK)
    return canvas
