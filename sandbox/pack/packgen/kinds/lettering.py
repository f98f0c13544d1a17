"""Words and numbers as pictures."""
from PIL import Image

from packgen.art.canvas import Canvas, inset
from packgen.art.palette import brightness, colour_of, darker, faded, lighter
from packgen.kinds import picture


def _letter(canvas, box, text, row):
    tint = colour_of(row, "gold")
    if brightness(tint) < 0.38:
        canvas.text(box, text, tint, row.option("font", 0))
    else:
        canvas.text(box, text, [lighter(tint, 0.85), lighter(tint, 0.2), darker(tint, 0.2)], row.option("font", 0),
                    darker(tint, 0.75))


@picture
def caption(row):
    """Lettering in the middle; with `top` in the upper third, clear of a mark laid over the lower part; with `low` in
    the lower half, clear of a bar laid over the upper part."""
    canvas = Canvas(row.size)
    box = inset(canvas.box, 1)
    if row.option("top", False):
        box = (box[0], box[1], box[2], box[1] + (box[3] - box[1]) * 0.36)
    elif row.option("low", False):
        box = (box[0], box[1] + (box[3] - box[1]) * 0.5, box[2], box[3])
    _letter(canvas, box, row.caption, row)
    return canvas


def _glyph(character, height, row):
    """The character drawn to the cell's height, cut to the width of its ink."""
    cell = Canvas((height * 2, height), zoom=4)
    _letter(cell, (-height, 0, cell.width + height, height), character, row)
    image = cell.image(reduced=False)
    left, _, right, _ = image.getchannel("A").getbbox() or (0, 0, 4, 4)
    return image.crop((left, 0, right, image.height)), (right - left) / 4


@picture
def digits(row):
    """A character map: the caption's characters in equal cells, each of the row's size. A screen lays the cells edge
    to edge, and a number reads as one only when its digits close up: so each character is widened or narrowed to
    fill its cell but for a point at either side, yet widened at most half as much again as the widest one, so that
    a narrow one such as "1" keeps its shape."""
    characters, (width, height) = row.caption or "0123456789", row.size
    canvas = Canvas((width * len(characters), height))
    glyphs = [_glyph(character, height, row) for character in characters]
    room = width - 2
    stretch = room / max(ink for _, ink in glyphs)
    for number, (glyph, ink) in enumerate(glyphs):
        narrow = min(room, ink * stretch * 1.5)
        left = number * width + (width - narrow) / 2
        canvas.paste(glyph, (left, 0, left + narrow, height))
    return canvas


@picture
def stamp(row):
    """A word in a slanted double frame, such as "Claimed"."""
    canvas, tint = Canvas(row.size), colour_of(row, "red")
    half = min(canvas.height * 0.32, canvas.width * 0.22)
    box = (canvas.width * 0.06, canvas.height / 2 - half, canvas.width * 0.94, canvas.height / 2 + half)
    canvas.rect(box, faded(lighter(tint, 0.9), 0.75), 6)
    canvas.rect(box, tint, 6, stroke=2.5)
    canvas.rect(inset(box, 4), tint, 3, stroke=0.8)
    canvas.text(inset(box, 5), row.caption, tint)
    return canvas.image().rotate(min(12, 18 * canvas.height / canvas.width), Image.BICUBIC)
