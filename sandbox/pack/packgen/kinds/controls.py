"""Buttons, tabs and check boxes."""
import re

from packgen.art.canvas import Canvas, inset
from packgen.art.palette import BLACK, GOLD, PAPER, WHITE, colour, colour_of, darker, faded, greyed, lighter, shaded
from packgen.art.symbols import draw_symbol
from packgen.kinds import picture

_STATES = {"n": "normal", "s": "down", "u": "off", "d": "off", "normal": "normal", "down": "down", "off": "off"}


def state_of(row):
    """The `state` option, else what the name's ending says: _n, _s, _u or _d."""
    ending = re.search(r"_([nsud])\.\w+$", row.path)
    name = row.option("state", ending[1] if ending else "normal")
    if name not in _STATES:
        raise ValueError(f'unknown state "{name}"; there are: {" ".join(_STATES)}')
    return _STATES[name]


def in_state(tint, state):
    return {"normal": tint, "down": darker(tint, 0.2), "off": greyed(tint)}[state]


def _face(canvas, box, row, body, state):
    """A button's symbol, its caption, or both side by side; `aside` keeps the symbol to the left without a caption."""
    symbol, (left, top, right, bottom) = row.option("symbol"), box
    if symbol:
        right_of_symbol = left + bottom - top if row.caption or row.option("aside", False) else right
        draw_symbol(canvas, (left, top, right_of_symbol, bottom), symbol, in_state(lighter(PAPER, 0.5), state))
        left = right_of_symbol
    canvas.label((left, top, right, bottom), row.caption, darker(body, 0.2), row.option("font", 26))


@picture
def button(row):
    canvas, state = Canvas(row.size), state_of(row)
    body, metal = in_state(colour_of(row, "orange"), state), in_state(lighter(GOLD, 0.25), state)
    shortest, is_round = min(row.size), row.option("round", False)
    radius = shortest / 2 if is_round else row.option("radius", min(11.0, shortest / 4))
    sink = 1.5 if state == "down" else 0
    box = (0.5, 0.5 + sink, canvas.width - 0.5, canvas.height - 2 + sink)
    canvas.rect((0.5, 2, canvas.width - 0.5, canvas.height), faded(BLACK, 0.3), radius)
    canvas.rect(box, darker(body, 0.65), radius)
    canvas.rect(inset(box, 1), shaded(metal, 0.25), radius - 1)
    canvas.rect(inset(box, 2.7), shaded(body, 0.2)[::-1 if sink else 1], radius - 2.7)
    canvas.rect(inset(box, 2.7), [faded(WHITE, 0.35), faded(WHITE, 0), faded(BLACK, 0.15)], radius - 2.7, stroke=1.3)
    _face(canvas, inset(box, shortest * (0.2 if is_round else 0.15)), row, body, state)
    return canvas


@picture
def tab(row):
    """Bright when selected. `side` names the rounded side: top, left, right, bottom or all."""
    canvas, state = Canvas(row.size), state_of(row)
    body = in_state(colour_of(row, "gold" if state == "down" else "tan"), "off" if state == "off" else "normal")
    if row.colour and state == "normal":
        body = darker(body, 0.22)
    (width, height), radius = row.size, min(12, min(row.size) / 3)
    sides = {"top": (0, 0, width, height + radius), "bottom": (0, -radius, width, height),
             "left": (0, 0, width + radius, height), "right": (-radius, 0, width, height), "all": canvas.box}
    box = sides.get(row.option("side", "top"), canvas.box)
    canvas.rect(box, darker(body, 0.6), radius)
    canvas.rect(inset(box, 1.3), shaded(body, 0.16), radius - 1.3)
    canvas.rect(inset(box, 1.3), faded(WHITE, 0.55 if state == "down" else 0.2), radius - 1.3, stroke=1.3)
    _face(canvas, inset(canvas.box, min(row.size) * 0.14), row, body, "normal")
    return canvas


@picture
def checkbox(row):
    """Ticked in the state `down`."""
    canvas, side = Canvas(row.size), min(row.size)
    box, radius = inset((0, 0, side, side), side * 0.06), side / 2 if row.option("round", False) else side / 6
    canvas.rect(box, colour("wood"), radius)
    canvas.rect(inset(box, 2), shaded(PAPER, 0.14)[::-1], radius - 2)
    if state_of(row) == "down":
        draw_symbol(canvas, inset(box, side * 0.1), "check", colour_of(row, "green"))
    canvas.text((side, 0, *row.size), row.caption, colour("ink"), row.option("font", 22))
    return canvas
