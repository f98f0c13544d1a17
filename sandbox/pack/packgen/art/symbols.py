"""Small drawn symbols, each described on a square of 100 units.

A description is a list of strokes, separated by semicolons. A stroke is a shape letter, a colour
(`c` for the symbol's own, `c+` lighter, `c-` darker, or a palette name) and numbers:
P polygon, L line (width first), O ellipse (box), R rectangle (box, radius),
A arc (box, from, to, width; width 0 fills it), S star (x, y, outer, inner, tips).
"""
from packgen.art.canvas import Canvas, inset, star_points
from packgen.art.palette import colour, darker, lighter, shaded

SYMBOLS = {
    "close": "L c 17 24 24 76 76; L c 17 76 24 24 76",
    "check": "L c 17 16 54 40 78 84 24",
    "plus": "L c 19 50 18 50 82; L c 19 18 50 82 50",
    "minus": "L c 19 18 50 82 50",
    "equal": "L c 15 18 35 82 35; L c 15 18 65 82 65",
    "left": "P c 8 50 50 10 50 33 90 33 90 67 50 67 50 90",
    "right": "P c 92 50 50 10 50 33 10 33 10 67 50 67 50 90",
    "up": "P c 50 8 10 50 33 50 33 90 67 90 67 50 90 50",
    "down": "P c 50 92 10 50 33 50 33 10 67 10 67 50 90 50",
    "prev": "L c 17 64 16 30 50 64 84",
    "next": "L c 17 36 16 70 50 36 84",
    "play": "P c 26 12 88 50 26 88",
    "menu": "L c 13 18 26 82 26; L c 13 18 50 82 50; L c 13 18 74 82 74",
    "refresh": "A c 14 14 86 86 20 310 14; P c 90 8 92 46 56 38",
    "help": "A c 26 8 74 54 180 80 14; L c 14 53 47 50 62; O c 41 76 59 94",
    "alert": "L c 17 50 17 50 57; O c 40 74 60 94",
    "dot": "O c 8 8 92 92; O c+ 26 18 52 40",
    "star": "S c 50 54 47 22 5; S c+ 50 54 22 10 5",
    "spark": "S c 50 50 47 13 4; S white 50 50 20 7 4",
    "heart": "O c 8 14 54 60; O c 46 14 92 60; P c 13 52 50 36 87 52 50 90; O c+ 20 24 36 38",
    "coin": "O c 8 8 92 92; A c- 18 18 82 82 0 360 4; R c- 38 38 62 62 3",
    "ingot": "O c+ 28 20 72 62; P c 5 36 30 48 70 48 95 36 80 78 20 78; L c+ 4 28 57 72 57",
    "gem": "P c 26 16 74 16 94 42 50 90 6 42; P c+ 26 16 74 16 66 42 34 42; P c- 66 42 94 42 50 90",
    "sword": "P silver 90 10 86 32 44 70 30 56 68 14; L wood 10 34 66 16 84; L c 11 22 52 48 78; O c 7 78 22 93",
    "swords": "L silver 11 84 14 30 70; L silver 11 16 14 70 70; L c 9 18 60 40 82; L c 9 82 60 60 82;"
              "L wood 9 27 73 13 87; L wood 9 73 73 87 87",
    "staff": "L wood 9 16 88 64 36; O c 52 8 92 48; O c+ 61 15 75 29",
    "shield": "P silver 50 6 88 18 84 62 50 94 16 62 12 18; P c 50 16 78 25 75 58 50 82 25 58 22 25; P c- 50 16 78 25 75 58 50 82",
    "helmet": "A c 14 14 86 96 180 360 0; R c 14 52 34 88 6; R c 66 52 86 88 6; R gold 12 46 88 58 4; L gold 8 50 10 50 66",
    "armour": "P c 32 12 50 24 68 12 95 30 84 50 74 44 76 90 24 90 26 44 16 50 5 30; R gold 24 64 76 74 2; L c+ 4 50 28 50 60",
    "boots": "P c 26 12 62 12 62 56 90 70 90 86 22 86; R gold 22 10 66 24 4; R c- 20 80 92 90 3",
    "ring": "A gold 20 32 80 92 0 360 11; P c 36 8 64 8 74 24 50 46 26 24",
    "amulet": "A gold 18 4 82 62 330 210 6; P c 50 50 70 70 50 95 30 70",
    "potion": "R silver 39 16 61 46 2; O c 18 34 82 94; R wood 35 6 65 20 4; O c+ 30 48 46 64",
    "herb": "L c- 6 50 92 50 40; O c 8 40 48 66; O c 52 50 92 76; O c+ 36 6 64 52",
    "scroll": "R paper 22 16 78 84 0; R c 12 8 88 22 7; R c 12 78 88 92 7; L wood 4 34 38 66 38; L wood 4 34 50 66 50; L wood 4 34 62 56 62",
    "book": "R paper 22 20 84 92 5; R c 16 8 84 80 6; R c- 16 8 30 80 4; R paper 42 24 72 42 2",
    "bag": "P c 32 8 68 8 58 34 42 34; O c 12 26 88 94; L gold 7 37 30 63 30; O gold 41 52 59 70",
    "chest": "R c 8 18 92 56 18; R c- 8 48 92 86 4; R gold 8 45 92 54 0; R gold 41 40 59 66 4",
    "gift": "O gold 24 8 50 32; O gold 50 8 76 32; R c- 16 44 84 92 4; R c 10 28 90 48 4; R gold 43 28 57 92 0",
    "envelope": "R c 20 6 80 94 8; P c- 20 16 80 16 80 32 50 46 20 32; O gold 38 32 62 56",
    "mail": "R paper 7 22 93 80 6; L wood 4 12 27 50 56 88 27; O c 41 47 59 65",
    "chat": "R c 7 14 93 72 20; P c 24 66 50 66 20 92; O c- 24 37 36 49; O c- 44 37 56 49; O c- 64 37 76 49",
    "person": "A c 14 54 86 130 180 360 0; O c+ 31 10 69 50",
    "team": "A c- 44 50 96 116 180 360 0; O c 55 18 85 48; A c 4 56 68 124 180 360 0; O c+ 19 18 53 54",
    "paw": "O c 26 46 74 88; O c 6 34 26 58; O c 26 12 47 40; O c 53 12 74 40; O c 74 34 94 58",
    "flag": "P c 24 12 90 18 74 36 90 56 24 52; L wood 8 22 10 22 90",
    "crown": "P c 8 26 32 48 50 14 68 48 92 26 82 80 18 80; R c- 18 74 82 86 3; O red 43 52 57 66",
    "trophy": "A c- 6 16 44 54 60 300 6; A c- 56 16 94 54 240 120 6; R c 24 10 76 34 2; O c 24 12 76 62; R c 44 56 56 80 0; R wood 28 78 72 92 3",
    "medal": "P red 22 6 78 6 58 46 42 46; O c 21 36 79 94; S c+ 50 66 20 9 5",
    "lock": "A silver 27 8 73 62 180 360 10; R silver 27 34 37 48 0; R silver 63 34 73 48 0; R c 17 44 83 92 9; L c- 9 50 60 50 76",
    "key": "L c 10 42 42 86 86; L c 9 72 72 60 84; A c 8 8 54 54 0 360 12",
    "gear": "S c 50 50 47 33 9; O c 15 15 85 85; O c- 36 36 64 64",
    "hammer": "L wood 11 18 86 60 36; P c 48 8 94 48 76 68 30 28",
    "search": "L wood 13 62 62 85 85; A c 8 8 72 72 0 360 11",
    "clock": "O c 7 7 93 93; O paper 17 17 83 83; L ink 6 50 28 50 52 66 60",
    "calendar": "R paper 10 14 90 90 8; R c 10 14 90 38 7; L c- 9 32 64 46 77 70 51",
    "home": "R paper 20 46 80 90 2; P c 50 8 95 52 5 52; R wood 41 62 59 90 2",
    "map": "P paper 8 22 36 12 64 22 92 12 92 78 64 88 36 78 8 88; P sand 36 12 64 22 64 88 36 78; L c 7 42 40 60 58; L c 7 60 40 42 58",
    "pin": "O c 22 6 78 62; P c 27 50 73 50 50 94; O paper 39 23 61 45",
    "flame": "O c 18 38 82 94; P c 19 60 28 24 40 38 54 5 81 58; O yellow 36 60 64 90; P yellow 37 70 52 42 63 70",
    "drop": "O c 20 36 80 94; P c 24 52 50 6 76 52; O c+ 32 56 46 74",
    "bolt": "P c 60 5 18 56 45 56 38 95 82 40 54 40",
    "skull": "O c 14 8 86 72; R c 31 58 69 90 6; O ink 27 36 45 56; O ink 55 36 73 56; L ink 3 44 76 44 88; L ink 3 56 76 56 88",
    "flower": "O c 33 6 67 40; O c 60 26 94 60; O c 50 58 84 92; O c 16 58 50 92; O c 6 26 40 60; O yellow 34 36 66 68",
    "fish": "P c- 60 50 94 24 94 76; O c 6 26 74 74; O ink 20 41 29 50",
    "egg": "O c+ 19 7 81 93; O c 30 34 48 52; O c 52 58 72 76; O c 54 22 64 32",
    "dice": "R paper 10 10 90 90 16; O c 23 23 39 39; O c 42 42 58 58; O c 61 61 77 77",
    "speaker": "P c 8 36 28 36 54 12 54 88 28 64 8 64; A c 40 20 94 80 305 55 8",
    "eye": "O paper 5 26 95 74; O c 30 30 70 70; O ink 42 42 58 58",
    "smile": "O c 7 7 93 93; O ink 30 32 41 48; O ink 59 32 70 48; A ink 27 34 73 76 25 155 6",
    "hand": "L c 18 42 14 42 56; R c 32 42 84 92 16; L c 16 18 54 36 76",
    "male": "A c 10 32 68 90 0 360 11; L c 10 58 42 84 16; L c 10 60 15 85 15 85 40",
    "female": "A c 22 5 78 61 0 360 11; L c 10 50 60 50 90; L c 10 34 76 66 76",
}
_OUTLINE = 3.2


def _stroke(canvas, shape, numbers, fill, grow):
    """Draws one stroke, enlarged by `grow` units all round."""
    def points(values):
        return list(zip(values[::2], values[1::2]))

    if shape == "L":
        canvas.line(points(numbers[1:]), fill, numbers[0] + 2 * grow)
    elif shape == "O":
        canvas.ellipse(inset(numbers, -grow), fill)
    elif shape == "R":
        canvas.rect(inset(numbers[:4], -grow), fill, numbers[4] + grow)
    elif shape == "A":
        canvas.arc(inset(numbers[:4], -grow), numbers[4] - grow, numbers[5] + grow, fill, numbers[6] and numbers[6] + 2 * grow)
    else:
        corners = star_points(*numbers[:4], int(numbers[4])) if shape == "S" else points(numbers)
        canvas.polygon(corners, fill)
        if grow:
            canvas.line(corners + corners[:1], fill, 2 * grow)


def draw_strokes(canvas, description, tint, outline=_OUTLINE):
    """Draws a description in the canvas's own units, with one dark outline around the whole."""
    tones = {"c": tint, "c+": lighter(tint, 0.45), "c-": darker(tint, 0.3)}
    strokes = [(shape, tones.get(tone) or colour(tone), [float(number) for number in numbers])
               for shape, tone, *numbers in map(str.split, description.split(";"))]
    for shape, _, numbers in strokes if outline else ():
        _stroke(canvas, shape, numbers, darker(tint, 0.78), outline)
    for shape, tone, numbers in strokes:
        _stroke(canvas, shape, numbers, shaded(tone, 0.14), 0)


def draw_symbol(canvas, box, name, tint):
    """Draws the symbol as large as fits into the middle of the box."""
    if name not in SYMBOLS:
        raise ValueError(f'unknown symbol "{name}"; there are: {" ".join(SYMBOLS)}')
    square = Canvas((100, 100))
    draw_strokes(square, SYMBOLS[name], tint)
    side, x, y = min(box[2] - box[0], box[3] - box[1]), (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    canvas.paste(square, (x - side / 2, y - side / 2, x + side / 2, y + side / 2))
