"""Little people that can face any way, walk and strike."""
import math
from dataclasses import dataclass

from packgen.art import strokes
from packgen.art.canvas import Canvas, around
from packgen.art.palette import GOLD, INK, WOOD, colour, colour_of, darker, faded, lighter

# A person is designed this many units tall, hat included, with the feet at the origin.
HEIGHT = 136
_HEAD_CENTRE = 96
_FORESHORTENING = 0.3

# Around the head's centre.
HATS = {
    "none": None,
    "band": "R c -27 -19 27 -12 3; O gold -4 -20 4 -11",
    "bun": "O hair -10 -40 10 -22; L gold 3 -15 -30 15 -30",
    "buns": "O hair -32 -35 -12 -15; O hair 12 -35 32 -15; O c -21 -24 -12 -15; O c 12 -24 21 -15",
    "horns": "P paper -22 -14 -29 -38 -10 -23; P paper 22 -14 29 -38 10 -23",
    "ears": "P hair -26 -10 -25 -39 -5 -24; P hair 26 -10 25 -39 5 -24; P pink -21 -19 -21 -31 -12 -24; P pink 21 -19 21 -31 12 -24",
    "straw": "P gold -36 -13 0 -38 36 -13; O gold -36 -18 36 -8",
    "cap": "R c- -19 -38 19 -17 7; R c -28 -21 28 -13 4; O jade -4 -30 4 -22",
    "crown": "P gold -16 -22 -19 -37 -8 -30 0 -39 8 -30 19 -37 16 -22; O red -3 -31 3 -25",
    "helmet": "L red 7 0 -28 0 -36; A silver -29 -30 29 8 180 360 0; R gold -29 -15 29 -9 2",
}
WEAPONS = ("none", "sword", "staff", "spear", "axe")


@dataclass(frozen=True)
class Look:
    robe: tuple
    hair: str
    skin: tuple
    hat: str
    weapon: str
    is_female: bool
    has_beard: bool

    @staticmethod
    def of(row):
        look = Look(colour_of(row, "any"), row.option("hair", "dark"), colour(row.option("skin", "#f8d9b8")),
                    row.option("hat", "none"), row.option("weapon", "none"), row.option("female", False),
                    row.option("beard", False))
        if look.hat not in HATS or look.weapon not in WEAPONS:
            raise ValueError(f'hats are: {" ".join(HATS)}; weapons are: {" ".join(WEAPONS)}')
        return look


@dataclass(frozen=True)
class Pose:
    facing: float = 0  # Degrees: 0 looks at the viewer, 90 to the right, 180 away.
    stride: float = 0  # From -1 to 1.
    bob: float = 0
    lean: float = 0
    raised: float = None  # The weapon arm in degrees from hanging; None swings it with the stride.


class _Person:
    """Each body part is (nearness to the viewer, strokes)."""

    def __init__(self, look, pose):
        self._look, self._pose = look, pose
        self._sin, self._cos = math.sin(math.radians(pose.facing)), math.cos(math.radians(pose.facing))

    def parts(self):
        body = [self._leg(-1), self._leg(1), self._robe(), self._arm(-1), self._arm(1), self._long_hair(), self._head()]
        return [part for _, part in sorted(body, key=lambda entry: entry[0])]

    def _at(self, side, forward, up):
        forward += self._pose.lean * up / 100
        up += self._pose.bob if up > 12 else 0
        return (side * self._cos + forward * self._sin, (forward * self._cos - side * self._sin) * _FORESHORTENING - up)

    def _leg(self, side):
        step = self._pose.stride * side
        foot = self._at(side * 8, step * 15, 5 + max(0, step) * 4)
        toe = (foot[0] + 3 * self._sin, foot[1])
        return -50 + foot[1], [("L", darker(self._look.robe, 0.55), [10, *self._at(side * 7, 0, 34), *foot]),
                               ("O", darker(WOOD, 0.3), around(*toe, 7.5, 5))]

    def _robe(self):
        look, narrow = self._look, 0.75 + 0.25 * abs(self._cos)
        (neck_x, neck_y), (belt_x, belt_y) = self._at(0, 0, 74), self._at(0, 0, 47)
        hem_x, hem_y = self._at(0, 0, 17 if look.is_female else 26)
        top, waist, hem = 15 * narrow, 14 * narrow, (24 if look.is_female else 19) * narrow + abs(self._pose.stride) * 2
        robe = [("P", look.robe, [neck_x - top, neck_y, neck_x + top, neck_y, belt_x + waist, belt_y,
                                  hem_x + hem, hem_y, hem_x - hem, hem_y, belt_x - waist, belt_y]),
                ("L", lighter(look.robe, 0.6), [4, hem_x - hem + 1, hem_y - 1, hem_x + hem - 1, hem_y - 1]),
                ("L", GOLD, [5.5, belt_x - waist + 2, belt_y, belt_x + waist - 2, belt_y])]
        if self._cos > -0.1:
            chest = neck_x + 6 * self._sin
            robe.append(("L", lighter(look.robe, 0.75), [3, chest - 7 * self._cos, neck_y + 3, chest, neck_y + 17,
                                                         chest + 7 * self._cos, neck_y + 3]))
        return 0, robe

    def _arm(self, side):
        is_armed = side == -1
        is_raised = is_armed and self._pose.raised is not None
        angle = math.radians(self._pose.raised if is_raised else -self._pose.stride * side * 38)
        forward, up = 23 * math.sin(angle), 66 - 23 * math.cos(angle)
        hand = self._at(side * 22, forward, up)
        weapon = self._weapon(side * 22, forward, up, angle + 1.5 if is_raised else 2.8) if is_armed else []
        nearness = -side * self._sin * 10 + 1
        return nearness + (30 if is_raised else 0), [
            ("L", lighter(self._look.robe, 0.12), [11, *self._at(side * 16, 0, 66), *hand]), *weapon,
            ("O", self._look.skin, around(*hand, 5.2))]

    def _weapon(self, side, forward, up, angle):
        def along(length):
            return self._at(side - length * 0.16, forward + length * math.sin(angle), up - length * math.cos(angle))

        steel, gem = colour("silver"), lighter(self._look.robe, 0.4)
        return {"none": [],
                "sword": [("L", steel, [5, *along(4), *along(42)]), ("L", WOOD, [4, *along(-8), *along(4)]),
                          ("O", GOLD, around(*along(7), 5))],
                "staff": [("L", WOOD, [3.5, *along(-26), *along(40)]), ("O", gem, around(*along(42), 6.5))],
                "spear": [("L", WOOD, [3, *along(-30), *along(44)]), ("S", steel, [*along(47), 8, 4, 4])],
                "axe": [("L", WOOD, [4, *along(-10), *along(38)]), ("S", steel, [*along(33), 10, 7.5, 6])]}[self._look.weapon]

    def _long_hair(self):
        x, y = self._at(0, -7, _HEAD_CENTRE)
        hair = [("R", colour(self._look.hair), [x - 24, y - 10, x + 24, y + 40, 15])] if self._look.is_female else []
        return (-20 if self._cos > -0.1 else 15), hair

    def _head(self):
        look, hair = self._look, colour(self._look.hair)
        head = [("O", hair, around(0, -1, 27, 25.5))]
        if self._cos > -0.1:
            head += self._face(hair)
        if HATS[look.hat]:
            head += strokes.parse(HATS[look.hat].replace("hair", look.hair), look.robe)
        return 20, strokes.placed(head, 1, *self._at(0, 0, _HEAD_CENTRE))

    def _face(self, hair):
        look, turn = self._look, self._sin
        middle, half = turn * 13, 23 - 5 * abs(turn)
        face = [("O", look.skin, around(turn * 8, 5, half, 19.5))]
        for side in (-1, 1) if self._cos > 0.3 else (0,):
            x = middle + side * 10.5 * self._cos + (0 if side else turn * 3)
            face += [("O", faded(colour("pink"), 0.45), around(x + side * 3, 13, 4, 2.3)),
                     ("O", INK, around(x, 5, 3.2, 4.8)), ("O", colour("white"), around(x - 0.8, 3, 1.3, 1.5))]
        if look.has_beard:
            face.append(("P", hair, [middle - 10, 15, middle + 10, 15, middle + 5, 29, middle, 35, middle - 5, 29]))
        else:
            face.append(("A", darker(colour("red"), 0.3), [*around(middle + turn * 2, 13, 4, 4), 30, 150, 1.3]))
        fringe = turn * 6
        return face + [("O", hair, around(fringe - 10, -13, 15, 9.5)), ("O", hair, around(fringe + 9, -14, 13, 8.5))]


def draw_person(size, look, pose, feet, scale):
    """A Canvas with the person's feet at the given point."""
    canvas = Canvas(size, zoom=2 if size[1] > 100 else 3)
    for part in _Person(look, pose).parts():
        strokes.paint(canvas, strokes.placed(part, scale, *feet), darker(look.robe, 0.85), 0.5 + scale * 0.8)
    return canvas


def draw_bust(size, look, units):
    """The top `units` of a person, filling the height."""
    scale = size[1] / units
    return draw_person(size, look, Pose(facing=14), (size[0] / 2, (HEIGHT + 2) * scale), scale)
