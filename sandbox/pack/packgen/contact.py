"""Lays the pictures of some rows out on one page, to be looked at."""
from PIL import Image, ImageDraw

from packgen import formats, jobs, kinds
from packgen.art.canvas import font

_PAGE_WIDTH = 1900
_LARGEST = (380, 240)
_BACKGROUND = (104, 116, 122, 255)


def _card(path, drawing):
    image = formats.as_image(drawing).convert("RGBA")
    label = f"{path}\n{image.width}x{image.height}"
    image.thumbnail(_LARGEST)
    card = Image.new("RGBA", (max(image.width, int(font(11).getlength(path))) + 8, image.height + 34), _BACKGROUND)
    card.alpha_composite(image, (4, 2))
    ImageDraw.Draw(card).text((4, image.height + 3), label, "white", font(11), spacing=1)
    return card


def contact_sheet(rows):
    known = kinds.load()
    cards = [_card(path, content) for row in rows for path, content in jobs.draw(row, known).items()
             if not isinstance(content, (bytes, str, dict))]
    places, x, y, bottom = [], 0, 0, 1
    for card in sorted(cards, key=lambda card: card.height // 50):
        if x + card.width > _PAGE_WIDTH:
            x, y = 0, bottom
        places.append((card, (x, y)))
        x, bottom = x + card.width, max(bottom, y + card.height)
    page = Image.new("RGBA", (_PAGE_WIDTH, bottom), _BACKGROUND)
    for card, place in places:
        page.paste(card, place)
    return page
