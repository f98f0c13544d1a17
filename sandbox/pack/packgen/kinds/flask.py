"""The reservoir's bottle: a glass flask with a neck, standing on a wooden base that holds its label."""
from packgen.art.canvas import Canvas, inset
from packgen.art.palette import BLACK, GOLD, WOOD, colour, colour_of, darker, faded, lighter, shaded
from packgen.kinds import picture


def _glass(width, height, base, margin, top):
    """The box of the flask's body from `top` down to a base `base` high, and its neck above it."""
    neck = min(width / 3, 60)
    body = (margin, top, width - margin, height - base)
    return body, (width / 2 - neck / 2, top - 30, width / 2 + neck / 2, top + 12)


@picture
def flask(row):
    """`front` draws the glass's rim and shine only, to lie over the liquid; else the dark inside and the base."""
    canvas, tint = Canvas(row.size), colour_of(row, "dark/90")
    base, margin, top = row.option("base", 140), row.option("margin", 0), row.option("top", 30)
    body, neck = _glass(canvas.width, canvas.height, base, margin, top)
    if row.option("front", False):
        rim = colour("silver")
        canvas.rect(neck, rim, 6, stroke=3)
        canvas.rect(body, rim, 24, stroke=4)
        canvas.rect(inset(body, 5), faded(lighter(rim, 0.5), 0.6), 20, stroke=1.5)
        shine = (body[0] + 14, body[1] + 18, body[0] + 26, body[3] - 30)
        canvas.rect(shine, faded(colour("white"), 0.35), 6)
        return canvas
    canvas.rect(neck, tint, 6)
    canvas.rect(body, tint, 24)
    stand = (margin, canvas.height - base + 8, canvas.width - margin, canvas.height - margin)
    canvas.rect(stand, [lighter(WOOD, 0.2), darker(WOOD, 0.25)], 14)
    canvas.rect(stand, darker(WOOD, 0.6), 14, stroke=2)
    canvas.rect(inset(stand, 4), shaded(GOLD, 0.3), 11, stroke=1.5)
    canvas.rect((body[0] + 20, canvas.height - base - 4, body[2] - 20, canvas.height - base + 12), faded(BLACK, 0.35), 6)
    # The caption names the flask on the stand's upper half, above the label that the screen lays on its lower part.
    caption_box = (stand[0] + 14, stand[1] + 12, stand[2] - 14, stand[1] + 12 + (stand[3] - stand[1]) * 0.34)
    canvas.label(caption_box, row.caption, WOOD, row.option("font", 26))
    return canvas
