"""Creatures and mounts in strokes, on a square of 100 units."""
from packgen.art.strokes import render
from packgen.art.symbols import SYMBOLS


def _eye(x, y):
    return f"O white {x - 4} {y - 5} {x + 4} {y + 5}; O ink {x - 3.6} {y - 3} {x + 1.6} {y + 3.6}; O white {x - 2.6} {y - 2} {x - 0.6} {y}"


_LEGS = "L c- 10 44 70 44 91; L c- 10 78 70 80 91; O c 26 44 86 80; L c 11 35 70 33 92; L c 11 69 70 69 92"

# They look to the left and stand on the lower edge.
CREATURES = {
    "wolf": f"L c+ 11 80 56 90 44 89 30; {_LEGS}; P c- 34 28 46 8 52 34; P c 16 30 20 7 34 24; O c 10 20 54 62;"
            f"O c+ 3 41 28 59; O ink 2 43 9 50; {_eye(21, 36)}; {_eye(36, 38)}",
    "boar": f"L c- 4 84 56 93 48; S c- 56 52 27 19 9; {_LEGS}; P c- 34 40 46 24 50 46; O c 8 34 54 76; O pink 3 52 21 68;"
            f"P paper 20 70 20 52 28 68; {_eye(21, 46)}; {_eye(36, 49)}",
    "rabbit": f"O white 74 66 94 86; O c 32 50 84 95; O c- 20 84 46 97; O c- 52 84 80 97; O c 20 3 34 42; O c 38 4 53 42;"
              f"O pink 42 12 49 34; O c 12 30 60 72; O pink 20 56 27 61; {_eye(23, 48)}; {_eye(40, 49)}",
    "slime": f"A c 8 32 92 132 180 360 0; R c 8 72 92 96 12; O c+ 56 42 72 54; {_eye(27, 64)}; {_eye(46, 64)};"
             "A ink 28 68 46 84 30 150 2",
    "bird": f"L orange 4 44 78 42 95 34 95; L orange 4 58 78 58 95 50 95; P c- 70 56 97 30 92 54 97 66 74 74; O c 24 40 80 84;"
            f"O c+ 26 54 52 82; P c- 46 54 80 20 76 52 60 70; P gold 28 18 32 3 38 14 46 6 44 22; O c 14 14 54 54;"
            f"P orange 3 38 17 30 17 44; {_eye(27, 32)}",
    "turtle": f"L c+ 13 36 78 34 90; L c+ 13 74 78 76 90; P c+ 84 72 97 80 84 82; A c 22 34 92 118 180 360 0; R sand 20 72 92 81 4;"
              f"S c- 58 57 15 13 3; O c+ 3 44 37 76; {_eye(15, 57)}",
    "ghost": f"P c+ 20 46 80 46 90 90 72 80 60 94 46 82 32 94 20 80; O c+ 19 10 81 76; L c+ 10 22 58 9 64; {_eye(34, 38)};"
             f"{_eye(52, 38)}; O ink 37 50 48 63",
    "golem": "R c- 30 70 47 97 5; R c- 55 70 72 97 5; R c- 74 34 94 78 9; R c 22 28 80 76 12; R c- 5 36 26 82 9;"
             "R c+ 28 6 64 38 9; O yellow 33 17 41 25; O yellow 48 17 56 25; S yellow 48 54 10 5 4",
    "dragon": f"P c- 54 50 66 8 78 22 92 18 78 56; L c 9 78 70 91 68 94 54; {_LEGS}; L c 19 36 58 30 34; P paper 34 18 48 3 44 24;"
              f"P paper 22 16 28 2 32 16; O c 12 13 50 48; R c+ 3 30 28 46 8; {_eye(28, 27)}",
}

# Seen from above, heading to the right.
MOUNTS = {
    "blade": "L wood 6 8 50 24 50; P silver 24 39 80 41 97 50 80 59 24 61; L c+ 3 28 50 82 50; R gold 20 32 27 68 3; O c 3 45 12 55",
    "goldfish": "P c+ 30 50 4 24 12 50 4 76; P c+ 62 34 44 14 46 36; P c+ 62 66 44 86 46 64; O c 24 30 94 70;"
                "O white 76 30 88 42; O white 76 58 88 70; O ink 81 33 87 39; O ink 81 61 87 67",
    "phoenix": "L gold 4 34 50 6 36; L gold 4 34 50 4 50; L gold 4 34 50 6 64; P c- 68 46 62 16 34 3 40 24 32 22 42 46;"
               "P c- 68 54 62 84 34 97 40 76 32 78 42 54; O c 28 38 80 62; P gold 88 46 98 50 88 54; O c+ 72 41 91 59",
    "lotus": "S green 50 50 48 38 7; S c 50 50 43 26 10; S c+ 50 50 32 20 8; O yellow 35 35 65 65",
    "dais": "O c- 5 9 95 97; O c 5 3 95 89; A gold 12 10 88 82 0 360 3; S c+ 50 46 28 14 8",
}


def draw_creature(shape, tint, side):
    """A square picture of a creature, a mount or a symbol."""
    description = (CREATURES | MOUNTS | SYMBOLS).get(shape)
    if not description:
        raise ValueError(f'unknown shape "{shape}"; besides the symbols there are: {" ".join(CREATURES | MOUNTS)}')
    return render(description, tint, side, outline=0.8 + side / 120).image()
