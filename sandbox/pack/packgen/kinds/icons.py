"""Symbols, alone or on a tile."""
from packgen.art.canvas import Canvas, around, grid, inset, tinted
from packgen.art.palette import INK, PAPER, colour, colour_of, darker, faded, lighter, seed, shaded
from packgen.art.symbols import draw_symbol
from packgen.kinds import picture
from packgen.kinds.controls import in_state, state_of

_THINGS = ("sword", "staff", "shield", "helmet", "armour", "boots", "ring", "amulet", "potion", "herb", "scroll",
           "book", "bag", "chest", "gift", "gem", "key", "egg", "flame", "drop", "bolt", "flower")


def _symbol_of(row):
    return row.option("symbol") or _THINGS[seed(row.path[::-1]) % len(_THINGS)]


def _foot(canvas, row):
    """The caption, across the lower edge; with `corner` in the top left corner, clear of the count that a screen
    writes at the lower right."""
    if row.option("corner", False):
        side = canvas.height * 0.36
        canvas.text((1, 1, side + 1, side + 1), row.caption, lighter(PAPER, 0.6), row.option("font", 16), INK)
        return canvas
    height = min(24, canvas.height * 0.32)
    canvas.text((1, canvas.height - height - 1, canvas.width - 1, canvas.height - 1), row.caption,
                lighter(PAPER, 0.6), row.option("font", 20), INK)
    return canvas


def _draw(canvas, box, row, tint):
    """The symbol in the box; with `pair=COLOUR` a second one of that colour stands in front of it, lower right, for
    what is paid in either of two things."""
    pair = row.option("pair")
    if not pair:
        draw_symbol(canvas, box, _symbol_of(row), tint)
        return
    side = min(box[2] - box[0], box[3] - box[1]) * 0.72
    draw_symbol(canvas, (box[0], box[1], box[0] + side, box[1] + side), _symbol_of(row), tint)
    draw_symbol(canvas, (box[2] - side, box[3] - side, box[2], box[3]), _symbol_of(row),
                in_state(colour(pair), state_of(row)))


@picture
def icon(row):
    """A symbol on its own; with `low` in the lower part of the picture only."""
    canvas, room = Canvas(row.size), min(12, row.size[1] * 0.16) if row.caption else 0
    top = canvas.height * 0.4 if row.option("low", False) else 0
    _draw(canvas, (0, top, canvas.width, canvas.height - room), row, in_state(colour_of(row, "any"), state_of(row)))
    return _foot(canvas, row)


@picture
def item(row):
    """A symbol on a lit tile: an article or a skill."""
    canvas, tint = Canvas(row.size), in_state(colour_of(row, "any"), state_of(row))
    side = min(row.size)
    radius = side / 2 if row.option("round", False) else side / 9
    canvas.rect(canvas.box, shaded(darker(tint, 0.55), 0.12), radius)
    x, y = grid((32, 32))
    canvas.paste(tinted(lighter(tint, 0.4), 0.75 * (1 - x * x - y * y)), inset(canvas.box, 2))
    canvas.rect(canvas.box, faded(darker(tint, 0.8), 0.9), radius, stroke=1.2)
    _draw(canvas, inset(canvas.box, side * 0.14), row, lighter(tint, 0.12))
    return _foot(canvas, row)


@picture
def emblem(row):
    """A symbol on a round medallion with its caption below: an entry of the main menus."""
    canvas, state = Canvas(row.size), state_of(row)
    tint, metal = in_state(colour_of(row, "any"), state), in_state(lighter(PAPER, 0.1), state)
    radius = min(canvas.width, canvas.height * (0.9 if row.caption else 1)) / 2
    box = around(canvas.width / 2, radius if row.caption else canvas.height / 2, radius - 1)
    canvas.ellipse(box, darker(tint, 0.75))
    canvas.ellipse(inset(box, 1), [metal, darker(metal, 0.35)])
    canvas.ellipse(inset(box, max(2, radius / 10)), shaded(darker(tint, 0.42)))
    draw_symbol(canvas, inset(box, radius * 0.36), _symbol_of(row), lighter(tint, 0.25))
    return _foot(canvas, row)
