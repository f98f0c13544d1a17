"""Skeleton files: one picture on one bone, and the motions that it can play."""
import json
import posixpath

from packgen import formats


def _keys(seconds, fields, *values):
    """Evenly spaced keys; a value is a number for each field, or one for all."""
    spread = [value if isinstance(value, tuple) else (value,) * len(fields) for value in values]
    return [{"time": round(seconds * n / (len(values) - 1), 4), **dict(zip(fields, value))} for n, value in enumerate(spread)]


def _eased(keys):
    return [key | {"curve": [0.4, 0, 0.6, 1]} for key in keys]


def _fade(seconds, *opacities):
    return {"color": _keys(seconds, ("color",), *(f"ffffff{round(opacity * 255):02x}" for opacity in opacities))}


# Each gives the bone's timelines and the slot's for a length in seconds.
MOTIONS = {
    "pulse": lambda t: ({"scale": _eased(_keys(t, "xy", 1, 1.08, 1))}, {}),
    "breathe": lambda t: ({"scale": _eased(_keys(t, "xy", 1, (0.99, 1.025), 1))}, {}),
    "bob": lambda t: ({"translate": _eased(_keys(t, "xy", 0, (0, 5), 0))}, {}),
    "sway": lambda t: ({"rotate": _eased(_keys(t, ("angle",), -8, 8, -8))}, {}),
    "spin": lambda t: ({"rotate": _keys(t, ("angle",), 0, -120, -240, -360)}, {}),
    "shine": lambda t: ({}, _fade(t, 0.35, 1, 0.35)),
    "blink": lambda t: ({}, {"attachment": _keys(t, ("name",), "body", None, "body")}),
    "burst": lambda t: ({"scale": _keys(t, "xy", 0.3, 1, 1.3)}, _fade(t, 0, 1, 0)),
    "fall": lambda t: ({"translate": _keys(t, "xy", 0, (-40, -70), (-20, -140), (-70, -210)),
                        "rotate": _keys(t, ("angle",), 0, 70, 20, 110)}, _fade(t, 0, 1, 1, 0)),
    "flutter": lambda t: ({"translate": _eased(_keys(t, "xy", 0, (50, 30), (10, 55), (-40, 20), 0)),
                           "scale": _keys(t, "xy", *[1, (0.4, 1)] * 8, 1)}, {}),
}


def rig(path, drawing, motion, seconds, animations=("animation",), skins=(), atlas=None, lift=0):
    """The skeleton `path`, its atlas and the atlas's page. The picture's centre lies `lift` above the bone."""
    if motion not in MOTIONS:
        raise ValueError(f'unknown motion "{motion}"; there are: {" ".join(MOTIONS)}')
    atlas = atlas or posixpath.splitext(path)[0] + ".atlas"
    texture, image = posixpath.splitext(atlas)[0] + ".png", formats.as_image(drawing)
    page, places = formats.shelve({"body": image})
    bone, slot = MOTIONS[motion](seconds)
    skeleton = {
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
        "skins": {skin: {"body": {"body": {"y": lift, "width": image.width, "height": image.height}}}
                  for skin in ("default", *skins)},
        "animations": {name: {"bones": {"body": bone}, "slots": {"body": slot}} for name in animations}}
    size = f"{image.width}, {image.height}"
    lines = ["", posixpath.basename(texture), "format: RGBA8888", "filter: Linear,Linear", "repeat: none", "body",
             "  rotate: false", "  xy: {}, {}".format(*places["body"]), f"  size: {size}", f"  orig: {size}",
             "  offset: 0, 0", "  index: -1", ""]
    return {path: json.dumps(skeleton, indent=1), atlas: "\n".join(lines), texture: page}
