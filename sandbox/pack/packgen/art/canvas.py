"""Anti-aliased drawing. Coordinates are pixels from the top left; a box is (left, top, right, bottom).

A fill is a colour, or a list of colours that blend from top to bottom.
"""
import functools
import math

import numpy
from PIL import Image, ImageDraw, ImageFont

from packgen.art import palette
from packgen.paths import FONT


@functools.cache
def font(size):
    return ImageFont.truetype(str(FONT), size, layout_engine=ImageFont.Layout.BASIC)


def inset(box, by):
    return (box[0] + by, box[1] + by, box[2] - by, box[3] - by)


def around(x, y, across, down=None):
    """The box with this centre and these half sizes."""
    down = across if down is None else down
    return (x - across, y - down, x + across, y + down)


def star_points(x, y, outer, inner, tips, turn=0.0):
    radii = [(outer, inner)[n % 2] for n in range(2 * tips)]
    return [(x + radius * math.sin(turn + n * math.pi / tips), y - radius * math.cos(turn + n * math.pi / tips))
            for n, radius in enumerate(radii)]


def tinted(tint, opacity):
    """A picture of one colour whose opacity is a 2D array of 0 to 1."""
    image = Image.new("RGBA", opacity.shape[::-1], tint)
    image.putalpha(Image.fromarray((numpy.clip(opacity, 0, 1) * tint[3]).astype(numpy.uint8)))
    return image


def grid(size):
    """The x and y of every pixel, from -1 to 1."""
    return numpy.meshgrid(*((numpy.arange(length, dtype=numpy.float32) + 0.5) / length * 2 - 1 for length in size))


def _surface(fill, size):
    if not isinstance(fill, list):
        return Image.new("RGBA", size, fill)
    rows, stops = numpy.linspace(0, len(fill) - 1, size[1]), range(len(fill))
    column = numpy.stack([numpy.interp(rows, stops, channel) for channel in zip(*fill)], axis=-1)
    return Image.fromarray(column.astype(numpy.uint8)[:, None]).resize(size, Image.NEAREST)


class Canvas:
    """A picture that is drawn enlarged and reduced when it is finished."""

    def __init__(self, size, zoom=None):
        self.width, self.height = size
        self.box = (0, 0, *size)
        self._zoom = zoom or (3 if self.width * self.height <= 160 * 160 else 2)
        self._image = Image.new("RGBA", (self.width * self._zoom, self.height * self._zoom))

    def image(self, reduced=True):
        """The finished picture; unreduced, as it was drawn, at its zoom."""
        return self._image.reduce(self._zoom) if reduced else self._image

    def rect(self, box, fill, radius=0, stroke=0):
        """A rounded rectangle; with `stroke`, only a rim of that width."""
        def shape(pen, size, _):
            corner = int(max(0, min(radius * self._zoom, min(size) / 2 - 2)))
            pen.rounded_rectangle((0, 0, size[0] - 1, size[1] - 1), corner, *self._pen_style(stroke))
        self._paint(box, fill, shape)

    def ellipse(self, box, fill, stroke=0):
        self._paint(box, fill, lambda pen, size, _: pen.ellipse((0, 0, size[0] - 1, size[1] - 1), *self._pen_style(stroke)))

    def arc(self, box, start, end, fill, stroke=0):
        """Degrees run clockwise from three o'clock; without `stroke` the chord is filled."""
        def shape(pen, size, _):
            whole = (0, 0, size[0] - 1, size[1] - 1)
            if stroke:
                pen.arc(whole, start, end, 255, max(1, round(stroke * self._zoom)))
            else:
                pen.chord(whole, start, end, 255)
        self._paint(box, fill, shape)

    def polygon(self, points, fill):
        self._paint(self._bounds(points, 0.5), fill, lambda pen, _, local: pen.polygon(local(points), 255))

    def line(self, points, fill, width):
        """A line through the points, with round ends and joints."""
        def shape(pen, _, local):
            pen.line(local(points), 255, max(1, round(width * self._zoom)))
            for x, y in local(points):
                pen.ellipse(around(x, y, max(0, width * self._zoom / 2 - 0.5)), 255)
        self._paint(self._bounds(points, width / 2 + 1), fill, shape)

    def text(self, box, text, fill, size=None, outline=None):
        """Bold text in the middle of the box, shrunk until it fits."""
        width, height = (box[2] - box[0]) * self._zoom, (box[3] - box[1]) * self._zoom
        lines = text.split("\n")
        if not text.strip() or width < 1 or height < 1:
            return
        points = min(height / len(lines) * 0.84, size * self._zoom if size else math.inf)
        widest = max(font(100).getlength(line) for line in lines) / 100 + 0.25
        points = max(4, int(min(points, width / widest)))
        weight = round(points / 45)

        def lettering(stroke):
            def shape(pen, area, _):
                for number, line in enumerate(lines):
                    y = area[1] / 2 + (number - (len(lines) - 1) / 2) * points * 1.15 + points * 0.33
                    pen.text((area[0] / 2, y), line, 255, font(points), "ms", stroke_width=stroke, stroke_fill=255)
            return shape
        if outline:
            self._paint(inset(box, -2), outline, lettering(weight + max(self._zoom, round(points / 14))))
        self._paint(inset(box, -2), fill, lettering(weight))

    def label(self, box, text, background, size=None):
        """Text that reads on the given colour."""
        if palette.brightness(background) > 0.72:
            self.text(box, text, palette.darker(palette.WOOD, 0.35), size)
        else:
            self.text(box, text, palette.lighter(palette.PAPER, 0.7), size, palette.darker((*background[:3], 255), 0.62))

    def paste(self, drawing, box):
        """Draws a Canvas or an image, stretched to the box."""
        image = drawing._image if isinstance(drawing, Canvas) else drawing
        left, top, right, bottom = (round(edge * self._zoom) for edge in box)
        if right > left and bottom > top:
            self._compose(image.resize((right - left, bottom - top), Image.BILINEAR), left, top)

    def clip(self, shape):
        """Keeps only what lies under the opaque part of another Canvas of this size."""
        mask = shape._image.getchannel("A").resize(self._image.size)
        self._image.putalpha(Image.composite(self._image.getchannel("A"), Image.new("L", mask.size), mask))

    def _pen_style(self, stroke):
        return (None, 255, max(1, round(stroke * self._zoom))) if stroke else (255,)

    @staticmethod
    def _bounds(points, margin):
        xs, ys = zip(*points)
        return inset((min(xs), min(ys), max(xs), max(ys)), -margin)

    def _paint(self, box, fill, shape):
        left, top, right, bottom = (round(edge * self._zoom) for edge in box)
        size = (right - left, bottom - top)
        if min(size) < 1:
            return
        mask = Image.new("L", size)
        shape(ImageDraw.Draw(mask), size, lambda points: [(x * self._zoom - left, y * self._zoom - top) for x, y in points])
        layer = Image.new("RGBA", size, (*(fill[0] if isinstance(fill, list) else fill)[:3], 0))
        layer.paste(_surface(fill, size), mask=mask)
        self._compose(layer, left, top)

    def _compose(self, layer, left, top):
        if -left < layer.width and -top < layer.height and left < self._image.width and top < self._image.height:
            self._image.alpha_composite(layer, (max(left, 0), max(top, 0)), (max(-left, 0), max(-top, 0)))
