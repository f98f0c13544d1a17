"""Writes pictures, property lists and sprite sheets."""
import io
import math
import plistlib
import posixpath

from PIL import Image

_SHEET_GAP = 2


def as_image(drawing):
    return drawing if isinstance(drawing, Image.Image) else drawing.image()


def encode(path, content):
    """The bytes of a file whose content is bytes, text, a property list (a dict) or a drawing."""
    if isinstance(content, bytes):
        return content
    if isinstance(content, str):
        return content.encode()
    if isinstance(content, dict):
        return plistlib.dumps(content, sort_keys=False)
    out = io.BytesIO()
    if path.lower().endswith((".jpg", ".jpeg")):
        as_image(content).convert("RGB").save(out, "JPEG", quality=90)
    else:
        as_image(content).save(out, "PNG", compress_level=2)
    return out.getvalue()


def shelve(images):
    """Packs {name: image} into one page; gives the page and {name: (x, y)}."""
    area = sum((image.width + _SHEET_GAP) * (image.height + _SHEET_GAP) for image in images.values())
    width = max(int(math.sqrt(area) * 1.15), max(image.width for image in images.values()) + 2 * _SHEET_GAP)
    places, x, y, bottom = {}, _SHEET_GAP, _SHEET_GAP, 0
    for name, image in sorted(images.items(), key=lambda item: -item[1].height):
        if x + image.width + _SHEET_GAP > width:
            x, y = _SHEET_GAP, bottom
        places[name] = (x, y)
        x += image.width + _SHEET_GAP
        bottom = max(bottom, y + image.height + _SHEET_GAP)
    page = Image.new("RGBA", (width, bottom))
    for name, place in places.items():
        page.paste(images[name], place)
    return page, places


def sheet(path, frames, trim=False):
    """The files of the sprite sheet `path` (a .plist) holding {name: drawing}."""
    whole = {name: as_image(frame) for name, frame in frames.items()}
    boxes = {name: (trim and image.getchannel("A").getbbox()) or (0, 0, *image.size) for name, image in whole.items()}
    page, places = shelve({name: image.crop(boxes[name]) for name, image in whole.items()})

    def describe(name):
        (x, y), (left, top, right, bottom), (width, height) = places[name], boxes[name], whole[name].size
        return {"frame": "{{%d,%d},{%d,%d}}" % (x, y, right - left, bottom - top),
                "offset": "{%g,%g}" % ((left + right - width) / 2, (height - top - bottom) / 2),
                "rotated": False,
                "sourceSize": "{%d,%d}" % (width, height)}

    texture = posixpath.splitext(path)[0] + ".png"
    return {texture: page,
            path: {"frames": {name: describe(name) for name in whole},
                   "metadata": {"textureFileName": posixpath.basename(texture)}}}
