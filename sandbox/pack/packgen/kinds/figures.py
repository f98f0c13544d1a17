"""Players, NPCs, monsters, pets and mounts, with the files and frame names that the game loads for them."""
import math

from PIL import Image, ImageOps

from packgen.art.canvas import Canvas, inset
from packgen.art.creatures import draw_creature
from packgen.art.palette import colour_of, darker, lighter
from packgen.art.people import HEIGHT, Look, Pose, draw_bust, draw_person
from packgen.art.rigs import rig
from packgen.formats import sheet
from packgen.kinds import files, picture

# The game puts a figure's shadow this far above the lower edge of its frames.
_FOOT_ROOM = 12
_STAND_FRAMES = 5
_WALK_FRAMES = 8
_BIG_HEAD = (160, 170)
_SHOWCASE = (400, 660)

# A name that ends in 45 is turned clockwise by that angle.
_FACINGS = {"down": 0, "right45": 45, "right": 90, "up45": 135, "up": 180}
_MIRRORED = {"down45": "right45", "left": "right", "left45": "up45"}

# The weapon arm's angle and the body's lean, frame by frame: a slash, a thrust, a spell.
_ATTACKS = (((40, 0), (110, -6), (150, -10), (90, 8), (25, 20), (10, 18), (20, 8), (30, 0)),
            ((20, 0), (-20, -8), (-35, -12), (5, 12), (20, 24), (20, 20), (20, 8), (25, 0)),
            ((40, 0), (70, -2), (100, -5), (110, -7), (110, -7), (80, 8), (60, 8), (35, 0)))


def _wave(frame, count):
    return math.sin(2 * math.pi * frame / count)


def _posed(size, look, pose):
    feet = size[1] - _FOOT_ROOM
    return draw_person(size, look, pose, (size[0] / 2, feet), (feet - 4) / HEIGHT).image()


def _standing(size, look, facing, raised=None):
    return [_posed(size, look, Pose(facing, bob=_wave(n, _STAND_FRAMES) * 1.3, raised=raised)) for n in range(_STAND_FRAMES)]


def _walking(size, look, facing):
    strides = (_wave(n, _WALK_FRAMES) for n in range(_WALK_FRAMES))
    return [_posed(size, look, Pose(facing, stride, bob=2 - abs(stride) * 3, lean=4)) for stride in strides]


def _numbered(pattern, frames, first=0):
    return {pattern.format(n): frame for n, frame in enumerate(frames, first)}


def _in_all_directions(prefix, frames_facing):
    runs = {name: frames_facing(facing) for name, facing in _FACINGS.items()}
    runs |= {name: [ImageOps.mirror(frame) for frame in runs[twin]] for name, twin in _MIRRORED.items()}
    return {f"{prefix}{name}_{n}.png": frame for name, run in runs.items() for n, frame in enumerate(run)}


def _attack_frames(attacks):
    return {f"attack{kind}_{n}.png": frame for kind, run in enumerate(attacks) for n, frame in enumerate(run)}


def _fighting_person(height, look):
    """The standing frames and the attacks of a person who looks to the right."""
    size = (round(height * 1.3), height)
    return _standing(size, look, 55, raised=30), [
        [_posed(size, look, Pose(55, stride=lean / 24, lean=lean, raised=raised)) for raised, lean in attack]
        for attack in _ATTACKS]


def _warped(body, size, squash=0.0, lean=0.0):
    """The picture standing in a frame, flattened and sheared about its feet."""
    feet, across, down = size[1] - _FOOT_ROOM + 4, 1 / (1 + squash), 1 / (1 - squash)
    return body.transform(size, Image.AFFINE, (across, -lean, body.width / 2 - across * size[0] / 2 + lean * feet,
                                               0, down, body.height - down * feet), Image.BICUBIC)


def _fighting_creature(row):
    """The standing frames and the attack of a creature, which looks to the left."""
    height = row.size[1]
    body = draw_creature(row.option("shape"), colour_of(row, "any"), min(row.size[0], height - _FOOT_ROOM))
    wide = (round(body.width * 1.6), height)
    return ([_warped(body, row.size, _wave(n, _STAND_FRAMES) * 0.025) for n in range(_STAND_FRAMES)],
            [[_warped(body, wide, abs(lean) / 250, lean / 70) for _, lean in _ATTACKS[0]]])


def _anchors(frames):
    width, height = frames[0].size
    return f"{len(frames)};" + f"{width // 2},{_FOOT_ROOM};" * len(frames) + f"{height};"


def _likeness(row, size, units):
    if not row.option("shape"):
        return draw_bust(size, Look.of(row), units).image()
    image = Image.new("RGBA", size)
    image.paste(draw_creature(row.option("shape"), colour_of(row, "any"), min(size)),
                ((size[0] - min(size)) // 2, size[1] - min(size)))
    return image


def _head_tile(row, size):
    canvas, tile, tint = Canvas(size), Canvas(size), colour_of(row, "any")
    canvas.rect(canvas.box, [lighter(tint, 0.7), lighter(tint, 0.2)])
    canvas.paste(_likeness(row, (size[0] * 2, size[1] * 2), 78), inset(canvas.box, size[0] / 12 if row.option("shape") else 0))
    tile.rect(tile.box, tint, min(size) / 8)
    canvas.clip(tile)
    canvas.rect(canvas.box, darker(tint, 0.6), min(size) / 8, stroke=1.2)
    return canvas


def _in_folder(row, contents):
    return {f"{row.path}/{name}": content for name, content in contents.items()}


@picture
def portrait(row):
    """A head on a tile; `bust` gives head and chest without the tile."""
    return _likeness(row, row.size, 104) if row.option("bust", False) else _head_tile(row, row.size)


@picture
def figure(row):
    """A whole person, or with `shape` a creature."""
    if row.option("shape"):
        return _likeness(row, row.size, HEIGHT)
    return _posed(row.size, Look.of(row), Pose(row.option("facing", 20)))


@files
def role(row):
    """A player class. `split` keeps standing and walking in sheets of their own."""
    look = Look.of(row)
    stand = _in_all_directions("s", lambda facing: _standing(row.size, look, facing))
    walk = _in_all_directions("", lambda facing: _walking(row.size, look, facing))
    ready, attacks = _fighting_person(round(row.size[1] * 0.9), look)
    sheets = {"stand": stand, "run": walk} if row.option("split", False) else {"move": stand | walk}
    sheets["fight"] = _numbered("stand_{}.png", ready) | _attack_frames(attacks)
    made = {"head.png": _head_tile(row, (72, 72)), "h.png": _head_tile(row, (84, 84)), "tx.png": _head_tile(row, (48, 48)),
            "bhead.png": _likeness(row, _BIG_HEAD, 104)}
    for name, frames in sheets.items():
        made |= sheet(f"{name}.plist", frames, trim=True)
    made |= rig("create.json", _posed(_SHOWCASE, look, Pose(18)), "breathe", 2.4, lift=_SHOWCASE[1] / 2 - _FOOT_ROOM)
    return _in_folder(row, made)


@files
def npc(row):
    """A person, or with `shape` a creature or a thing, that stands on the map."""
    name = row.path.rpartition("/")[2]
    frames = _fighting_creature(row)[0] if row.option("shape") else _standing(row.size, Look.of(row), row.option("facing", -20))
    return _in_folder(row, {f"{name}.txt": _anchors(frames), "head.png": _likeness(row, _BIG_HEAD, 104),
                            **sheet(f"{name}.plist", _numbered("image_{}.png", frames, first=1))})


@files
def monster(row):
    """A monster or a pet; without `shape` it is a person."""
    if row.option("shape"):
        stand, attacks = _fighting_creature(row)
    else:
        stand, attacks = _fighting_person(row.size[1], Look.of(row))
        stand, *attacks = ([ImageOps.mirror(frame) for frame in run] for run in (stand, *attacks))
    return _in_folder(row, {
        "anchor.txt": _anchors(stand), "head.png": _likeness(row, _BIG_HEAD, 104),
        "h.png": _head_tile(row, (48, 48)), "s.png": _head_tile(row, (48, 48)),
        **sheet("fight.plist", _numbered("s_{}.png", stand) | _attack_frames(attacks)),
        **sheet("stand.plist", _numbered("image_{}.png", stand)),
        **sheet(row.path.rpartition("_")[2] + ".plist", _numbered("{}.png", stand))})


@files
def mount(row):
    """A hovering skeleton; `heading` is in degrees anticlockwise from the right."""
    above = draw_creature(row.option("shape", "dais"), colour_of(row, "any"), row.size[0])
    turned = above.rotate(row.option("heading", 0), Image.BICUBIC)
    return rig(row.path, turned.resize(row.size, Image.LANCZOS), "bob", 1.6)
