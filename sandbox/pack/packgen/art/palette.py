"""The colours of the pack. A colour is (red, green, blue, alpha), each 0 to 255."""
import re
import zlib

PALETTE = {
    # Surfaces, from light to dark. Brown text reads on the first three, light text on the last four.
    "paper": "f3e6c4", "sand": "e2cb9a", "tan": "bf9d68", "wood": "7d5431", "dark": "43301f", "night": "1f2a3a",
    "ink": "2e1c0e",
    "red": "cf4436", "orange": "e58a2b", "gold": "e9b949", "yellow": "f6dc4f", "green": "55a648", "jade": "3fa583",
    "teal": "2b7f88", "cyan": "4cc3dc", "blue": "3f7fd0", "purple": "9159c7", "pink": "e878a8", "brown": "96602f",
    "white": "ffffff", "silver": "c9d0d6", "grey": "8c8f93", "black": "000000",
}
_BRIGHT = ("red", "orange", "gold", "green", "jade", "cyan", "blue", "purple", "pink")


def colour(name):
    """Reads `name` or `#rrggbb`, either with an opacity in percent after a slash."""
    name, _, opacity = name.partition("/")
    digits = name[1:] if re.fullmatch(r"#[0-9a-fA-F]{6}", name) else PALETTE.get(name)
    if digits is None:
        raise ValueError(f'unknown colour "{name}"; there are #rrggbb and: {" ".join(PALETTE)}')
    return (*bytes.fromhex(digits), round(float(opacity or 100) * 2.55))


WHITE, BLACK, INK, GOLD, PAPER, WOOD = map(colour, ("white", "black", "ink", "gold", "paper", "wood"))
CLEAR = (0, 0, 0, 0)


def seed(text):
    """A number that is the same for the same text in every run."""
    return zlib.crc32(text.encode())


def colour_of(row, default):
    """The row's colour; `any` picks a bright one by the path."""
    name = row.colour or default
    return colour(_BRIGHT[seed(row.path) % len(_BRIGHT)] if name == "any" else name)


def mix(a, b, share):
    """Moves `a` towards `b`, keeping its opacity."""
    return (*(round(x + (y - x) * share) for x, y in zip(a[:3], b)), a[3])


def lighter(base, share):
    return mix(base, (255, 252, 240), share)


def darker(base, share):
    return mix(base, (20, 10, 8), share)


def faded(base, opacity):
    return (*base[:3], round(base[3] * opacity))


def brightness(base):
    return (0.299 * base[0] + 0.587 * base[1] + 0.114 * base[2]) / 255


def greyed(base):
    level = round(70 + 120 * brightness(base))
    return (level, level, level, base[3])


def shaded(base, depth=0.18):
    """A fill that is lit from above."""
    return [lighter(base, depth), darker(base, depth)]
