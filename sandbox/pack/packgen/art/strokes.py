"""Outlined drawings made of strokes. A stroke is (shape, colour, numbers), the shape being one of:

P polygon, L line (width first), O ellipse (box), R rectangle (box, radius),
A arc (box, from, to, width; width 0 fills it), S star (x, y, outer, inner, tips).

In text, strokes are separated by semicolons, and a colour is a palette name, `c` for the drawing's
own colour, `c+` for a lighter or `c-` for a darker one.
"""
from packgen.art.canvas import Canvas, inset, star_points
from packgen.art.palette import colour, darker, lighter, shaded


def parse(description, tint):
    tones = {"c": tint, "c+": lighter(tint, 0.45), "c-": darker(tint, 0.3)}
    return [(shape, tones.get(tone) or colour(tone), [float(number) for number in numbers])
            for shape, tone, *numbers in map(str.split, description.split(";"))]


def placed(strokes, scale, x=0.0, y=0.0):
    """The strokes enlarged, with their origin moved to (x, y)."""
    def points(numbers):
        return [number * scale + (x, y)[index % 2] for index, number in enumerate(numbers)]

    def move(shape, numbers):
        if shape == "L":
            return [numbers[0] * scale, *points(numbers[1:])]
        if shape == "R":
            return [*points(numbers[:4]), numbers[4] * scale]
        if shape == "A":
            return [*points(numbers[:4]), *numbers[4:6], numbers[6] * scale]
        if shape == "S":
            return [*points(numbers[:2]), numbers[2] * scale, numbers[3] * scale, numbers[4]]
        return points(numbers)
    return [(shape, tone, move(shape, numbers)) for shape, tone, numbers in strokes]


def _stroke(canvas, shape, numbers, fill, grow):
    """Draws one stroke, enlarged by `grow` pixels all round."""
    def points(values):
        return list(zip(values[::2], values[1::2]))

    if shape == "L":
        canvas.line(points(numbers[1:]), fill, numbers[0] + 2 * grow)
    elif shape == "O":
        canvas.ellipse(inset(numbers, -grow), fill)
    elif shape == "R":
        canvas.rect(inset(numbers[:4], -grow), fill, numbers[4] + grow)
    elif shape == "A":
        start, end, width = numbers[4:]
        canvas.arc(inset(numbers[:4], -grow), start - 2 * grow, end + 2 * grow, fill, width and width + 2 * grow)
    else:
        corners = star_points(*numbers[:4], int(numbers[4])) if shape == "S" else points(numbers)
        canvas.polygon(corners, fill)
        if grow:
            canvas.line(corners + corners[:1], fill, 2 * grow)


def paint(canvas, strokes, ink, outline):
    """Draws the strokes with one outline around the whole."""
    for shape, _, numbers in strokes if outline else ():
        _stroke(canvas, shape, numbers, ink, outline)
    for shape, tone, numbers in strokes:
        _stroke(canvas, shape, numbers, shaded(tone, 0.14), 0)


def render(description, tint, side, outline):
    """A square Canvas with a description that is written for 100 units."""
    canvas = Canvas((side, side))
    paint(canvas, placed(parse(description, tint), side / 100), darker(tint, 0.78), outline)
    return canvas
