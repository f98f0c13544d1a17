"""Surfaces. Their detail stays near the edge, so that they stretch as nine-slices."""
import numpy

from packgen.art.canvas import Canvas, around, grid, inset, star_points, tinted
from packgen.art.palette import BLACK, GOLD, WOOD, brightness, colour, colour_of, darker, faded, lighter, shaded
from packgen.art.symbols import draw_symbol
from packgen.kinds import picture


def _radius(row, usual):
    return row.option("radius", float(min(usual, min(row.size) / 4)))


def _captioned(canvas, row, background, margin=4):
    canvas.label(inset(canvas.box, min(margin, canvas.height / 8)), row.caption, background, row.option("font", 26))
    return canvas


def _title_band(canvas, box, body):
    canvas.rect(box, darker(WOOD, 0.6), 9)
    canvas.rect(inset(box, 1.2), shaded(GOLD, 0.25), 8)
    canvas.rect(inset(box, 3), shaded(darker(body, 0.15)), 6)


@picture
def header(row):
    """A title bar with a gold edge."""
    canvas, body = Canvas(row.size), colour_of(row, "teal")
    _title_band(canvas, canvas.box, body)
    return _captioned(canvas, row, body)


@picture
def window(row):
    """A dialog's body: a wooden rim with a gold line and corner studs, and a title band `head` high. With `clear=N` the
    body leaves the picture's N rightmost points clear: a frame that the screen sets against its right edge and whose
    body stands in the middle."""
    clear = row.option("clear", 0)
    if not clear:
        return _window(row, row.size)
    width, height = row.size
    if clear >= width:
        raise ValueError("clear leaves no body")
    canvas = Canvas(row.size)
    canvas.paste(_window(row, (width - clear, height)), (0, 0, width - clear, height))
    return canvas


def _window(row, size):
    canvas, body = Canvas(size), colour_of(row, "sand")
    rim, radius = min(9, min(size) / 8), _radius(row, 14)
    wood = colour(row.option("rim", "wood"))
    if not row.option("hollow", False):
        canvas.rect(canvas.box, body, radius + 1)
    canvas.rect(inset(canvas.box, rim - 1), faded(BLACK, 0.14), radius - rim, stroke=3.5)
    canvas.rect(inset(canvas.box, 0.5), wood, radius, stroke=rim - 0.5)
    canvas.rect(canvas.box, darker(wood, 0.6), radius, stroke=1.5)
    canvas.rect(inset(canvas.box, 1.5), lighter(wood, 0.25), radius - 1.5, stroke=1)
    canvas.rect(inset(canvas.box, rim - 2), GOLD, radius - rim + 2, stroke=1.5)
    for x in (rim, canvas.width - rim):
        for y in (rim, canvas.height - rim):
            canvas.polygon(star_points(x, y, rim * 0.8, rim * 0.5, 4), darker(wood, 0.5))
            canvas.polygon(star_points(x, y, rim * 0.62, rim * 0.38, 4), shaded(GOLD, 0.3))
    if head := row.option("head", 0):
        _title_band(canvas, (0, 0, canvas.width, head), colour("teal"))
    return _captioned(canvas, row, body, 14)


@picture
def frame(row):
    """A flat panel with a fine edge. `marks=SYMBOL:COLOUR:X:Y:SIDE/...` sets small symbols on it, each centred at
    (X, Y) from the top left: the sign of what a screen writes beside it."""
    canvas, body, radius = Canvas(row.size), colour_of(row, "paper"), _radius(row, 8)
    is_dark = brightness(body) < 0.4
    edge = colour(row.option("rim")) if row.option("rim") else faded(GOLD, 0.7) if is_dark else darker(body, 0.36)
    if not row.option("hollow", False):
        canvas.rect(canvas.box, body, radius + 0.5)
    canvas.rect(inset(canvas.box, 1.5), faded(lighter(body, 0.15 if is_dark else 0.5), 0.8), radius - 1.5, stroke=1)
    canvas.rect(canvas.box, edge, radius, stroke=1.5)
    for mark in filter(None, row.option("marks", "").split("/")):
        symbol, tint, x, y, side = mark.split(":")
        draw_symbol(canvas, around(float(x), float(y), float(side) / 2), symbol, colour(tint))
    return _captioned(canvas, row, body)


@picture
def plate(row):
    """A rounded patch of one colour."""
    canvas, body = Canvas(row.size), colour_of(row, "black/50")
    canvas.rect(canvas.box, body, _radius(row, 8))
    return _captioned(canvas, row, body)


@picture
def slot(row):
    """A sunken field: an item cell, an input box, a bar's groove."""
    canvas, body, radius = Canvas(row.size), colour_of(row, "tan"), _radius(row, 8)
    canvas.rect(canvas.box, body, radius + 0.5)
    for depth in (2, 3.5, 5):
        canvas.rect(canvas.box, faded(BLACK, 0.07), radius, stroke=min(depth, min(row.size) / 5))
    canvas.rect(canvas.box, colour(row.option("rim")) if row.option("rim") else darker(body, 0.45), radius, stroke=1.5)
    return _captioned(canvas, row, body)


@picture
def border(row):
    """A hollow rim with an inner shine: a selection or an item's quality."""
    canvas, tint, radius = Canvas(row.size), colour_of(row, "gold"), _radius(row, 9)
    for depth in (5, 7, 9):
        canvas.rect(inset(canvas.box, 1), faded(tint, 0.16), radius, stroke=min(depth, min(row.size) / 4))
    canvas.rect(canvas.box, darker(tint, 0.45), radius, stroke=4)
    canvas.rect(inset(canvas.box, 1), lighter(tint, 0.15), radius - 1, stroke=2.3)
    return canvas


@picture
def disc(row):
    """A round plate with a gold rim; `hollow` leaves only the rim."""
    canvas, body = Canvas(row.size), colour_of(row, "teal")
    rim, metal = max(1.5, min(6, min(row.size) / 16)), colour(row.option("rim", "gold"))
    if not row.option("hollow", False):
        canvas.ellipse(inset(canvas.box, 1), shaded(body))
    canvas.ellipse(canvas.box, darker(metal, 0.55), stroke=rim + 1.4)
    canvas.ellipse(inset(canvas.box, 0.7), shaded(metal, 0.25), stroke=rim)
    canvas.label(inset(canvas.box, min(row.size) * 0.16), row.caption, body, row.option("font", 30))
    return canvas


@picture
def banner(row):
    """A title ribbon with pointed ends."""
    canvas, body = Canvas(row.size), colour_of(row, "teal")
    width, height = row.size
    tip = min(height * 0.36, width / 6)

    def ribbon(by):
        return [(by * 1.3, height / 2), (tip + by / 2, by), (width - tip - by / 2, by), (width - by * 1.3, height / 2),
                (width - tip - by / 2, height - by), (tip + by / 2, height - by)]
    canvas.polygon(ribbon(0), darker(WOOD, 0.5))
    canvas.polygon(ribbon(1), shaded(GOLD, 0.25))
    canvas.polygon(ribbon(3), shaded(body))
    canvas.label((tip + 2, 4, width - tip - 2, height - 4), row.caption, body, row.option("font", 30))
    return canvas


@picture
def strip(row):
    """A band that fades out at both ends."""
    canvas, body = Canvas(row.size), colour_of(row, "wood")
    x, _ = grid(row.size)
    canvas.paste(tinted(body, (1 - abs(x)) * 4), canvas.box)
    return _captioned(canvas, row, body)


@picture
def shade(row):
    """A soft shadow that is strongest along the top edge, or with `rising` along the bottom."""
    x, y = grid(row.size)
    depth = (1 + y if row.option("rising", False) else 1 - y) / 2
    return tinted(colour_of(row, "ink/25"), depth ** 3 * numpy.clip((1 - abs(x)) * 4, 0, 1))


@picture
def corner(row):
    """A flourish for a lower left corner."""
    canvas, tint = Canvas(row.size), colour_of(row, "wood/35")
    width, height = row.size
    for reach in (0.92, 0.6):
        canvas.arc(around(0, height, width * reach, height * reach), 270, 360, tint, stroke=2)
    for x, y in ((0.2, 0.8), (0.2, 0.27), (0.54, 0.46), (0.73, 0.8)):
        canvas.polygon(star_points(width * x, height * y, width * 0.11, width * 0.05, 4), tint)
    return canvas


@picture
def line(row):
    """A divider along the longer side."""
    x, y = grid(row.size)
    along, across = (x, y) if row.size[0] >= row.size[1] else (y, x)
    core = numpy.clip(1.6 - abs(across) * min(row.size) / 2, 0, 1)
    return tinted(colour_of(row, "wood/70"), core * numpy.clip((1 - abs(along)) * 8, 0, 1))


@picture
def bar(row):
    """The filling of a progress bar."""
    canvas, body, radius = Canvas(row.size), colour_of(row, "green"), row.option("radius", min(8, min(row.size) / 2))
    canvas.rect(canvas.box, [lighter(body, 0.45), body, darker(body, 0.25)], radius)
    canvas.rect(canvas.box, faded(darker(body, 0.5), 0.6), radius, stroke=0.8)
    return _captioned(canvas, row, body, 1)


@picture
def bubble(row):
    """A speech bubble; `tail` is down, left or right."""
    canvas, body = Canvas(row.size), colour_of(row, "paper")
    (width, height), tail = row.size, min(10, min(row.size) / 5)
    box, (x, y) = {"left": ((tail, 0, width, height), (tail, tail * 2)),
                   "right": ((0, 0, width - tail, height), (width - tail, tail * 2))}.get(
        row.option("tail"), ((0, 0, width, height - tail), (tail * 2, height - tail)))
    for by, fill in ((0, darker(body, 0.45)), (1.5, body)):
        canvas.rect(inset(box, by), fill, tail - by)
        canvas.polygon(star_points(x, y, tail - by * 1.4, tail - by * 1.4, 2), fill)
    canvas.label(inset(box, 5), row.caption, body, row.option("font", 22))
    return canvas


@picture
def ornament(row):
    """A flourish to stand beside a title: a jewel with a line that thins out to the left."""
    canvas, tint = Canvas(row.size), colour_of(row, "gold")
    middle, jewel = canvas.height / 2, min(canvas.height / 2, canvas.width / 5, 12)
    x = canvas.width - jewel
    canvas.polygon([(0, middle), (x, middle - jewel / 5), (x, middle + jewel / 5)], darker(tint, 0.2))
    canvas.ellipse(around(x - jewel * 1.9, middle, jewel / 3), shaded(tint))
    canvas.polygon(star_points(x, middle, jewel, jewel * 0.55, 4), darker(tint, 0.45))
    canvas.polygon(star_points(x, middle, jewel * 0.8, jewel * 0.42, 4), shaded(tint, 0.3))
    return canvas


@picture
def blank(row):
    """Nothing, or one flat colour."""
    canvas = Canvas(row.size, zoom=1)
    canvas.rect(canvas.box, colour_of(row, "black/0"))
    return canvas
