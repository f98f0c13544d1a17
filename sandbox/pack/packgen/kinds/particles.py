"""Particle emitters (.plist) and effects of several emitters (.p). docs/effects.md explains the keys."""
import posixpath

from packgen.art.canvas import Canvas, grid, tinted
from packgen.art.palette import WHITE, colour_of, lighter
from packgen.art.symbols import draw_symbol
from packgen.kinds import files

_FOR_EVER = -1
_BLEND_ONE, _BLEND_SOURCE_ALPHA, _BLEND_ONE_MINUS_SOURCE_ALPHA = 1, 770, 771
_BIT_SIDE = 32
_CHANNELS = ("Red", "Green", "Blue", "Alpha")


def _emitter(count, life, sizes, speed=0, angle=(90, 180), gravity=0, duration=_FOR_EVER, **more):
    return {"maxParticles": count, "duration": duration, "emitterType": 0,
            "particleLifespan": life, "particleLifespanVariance": life / 4,
            "startParticleSize": sizes[0], "startParticleSizeVariance": sizes[0] / 4, "finishParticleSize": sizes[1],
            "speed": speed, "speedVariance": speed / 3, "angle": angle[0], "angleVariance": angle[1],
            "gravityx": 0, "gravityy": gravity, **more}


_PRESETS = {
    "sparkle": _emitter(20, 0.9, (22, 4), speed=18, rotationEndVariance=120),
    "burst": _emitter(40, 0.55, (30, 6), speed=230, gravity=-160, duration=0.1, emissionRate=400),
    "flash": _emitter(3, 0.3, (70, 190), duration=0.05, emissionRate=100),
    "rain": _emitter(50, 4, (28, 24), speed=120, angle=(270, 15), gravity=-30, rotationEndVariance=240),
    # A sparse rain of small petals, through which a line of text under them still reads.
    "petals": _emitter(12, 4, (18, 14), speed=120, angle=(270, 15), gravity=-30, rotationEndVariance=240),
    "rise": _emitter(24, 1.3, (18, 6), speed=60, angle=(90, 12), gravity=20),
    "fountain": _emitter(40, 1, (22, 10), speed=240, angle=(90, 25), gravity=-420),
    "glow": _emitter(6, 1.2, (70, 100), speed=4),
    "trail": _emitter(40, 0.6, (20, 2), speed=6),
    "swirl": _emitter(30, 1, (18, 6), emitterType=1, maxRadius=60, minRadius=8, rotatePerSecond=260),
}


def _bit(symbol):
    """The white picture of one particle."""
    if not symbol:
        x, y = grid((_BIT_SIDE, _BIT_SIDE))
        return tinted(WHITE, (1 - x * x - y * y).clip(0) ** 2)
    canvas = Canvas((_BIT_SIDE, _BIT_SIDE))
    draw_symbol(canvas, canvas.box, symbol, WHITE)
    return canvas


def _recipe(row, preset, texture):
    if preset not in _PRESETS:
        raise ValueError(f'unknown preset "{preset}"; there are: {" ".join(_PRESETS)}')
    tint, is_light = colour_of(row, "gold"), not row.option("symbol")
    recipe = _PRESETS[preset] | {
        "textureFileName": posixpath.basename(texture),
        "sourcePositionVariancex": row.size[0] / 2, "sourcePositionVariancey": row.size[1] / 2,
        "blendFuncSource": _BLEND_SOURCE_ALPHA,
        "blendFuncDestination": _BLEND_ONE if is_light else _BLEND_ONE_MINUS_SOURCE_ALPHA}
    for key, value in (("startColor", lighter(tint, 0.2)), ("finishColor", (*tint[:3], 0))):
        recipe |= {key + channel: round(level / 255, 3) for channel, level in zip(_CHANNELS, value)}
    for key in ("startParticleSize", "startParticleSizeVariance", "finishParticleSize", "speed", "speedVariance"):
        recipe[key] *= row.option("scale", 1.0)
    recipe["duration"] = row.option("seconds", float(recipe["duration"]))
    return recipe


@files
def particles(row):
    """The caption names the presets, one emitter each; the size is the area in which particles are born."""
    texture = posixpath.splitext(row.path)[0] + "_bit.png"
    emitters = [_recipe(row, preset, texture) for preset in (row.caption or "sparkle").split()]
    is_effect = row.path.endswith(".p")
    if not is_effect and len(emitters) > 1:
        raise ValueError("only a .p effect holds several emitters")
    return {row.path: {"emitters": emitters} if is_effect else emitters[0], texture: _bit(row.option("symbol"))}
