"""Composes the skin into pictures of the four pages, the button states and the tray
icons, for judging the artwork by eye. Texts are stand-ins in the substitute face; the
program lays out and draws the real ones.

    skin.py OUT_DIR --preview PREVIEW_DIR
"""
import os

from PIL import Image, ImageDraw, ImageFont

import skin

FONT_FILE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FONT_INDEX = 2  # the Simplified Chinese member of the collection
CELL_PER_EM = 1.448  # the face's ascent plus descent: a font height is a cell height
TEXT = (0x3E, 0x3E, 0x3E)
CAPTION = (0x0D, 0x0D, 0x0D)


def font(height):
    return ImageFont.truetype(FONT_FILE, round(height / CELL_PER_EM), index=FONT_INDEX)


def text(draw, xy, words, height, width=None, align="left", colour=TEXT):
    """Draws wrapped text with its cell top at xy; returns the bottom of the block."""
    f = font(height)
    lines = [words]
    if width:
        lines, current = [], ""
        for word in words.split():
            trial = f"{current} {word}".strip()
            if current and draw.textlength(trial, font=f) > width:
                lines.append(current)
                current = word
            else:
                current = trial
        lines.append(current)
    x, y = xy
    ascent = round(height * 1.16 / CELL_PER_EM)
    for line in lines:
        lx = x + width - draw.textlength(line, font=f) if align == "right" else x
        draw.text((lx, y + ascent), line, font=f, fill=colour, anchor="ls")
        y += height
    return y


def load(out, name):
    return Image.open(os.path.join(out, name)).convert("RGBA")


def slice_button(out, page_picture, state, width):
    parts = [load(out, os.path.join("button", f"tavi_omni_oobe_bt_{state}_{p}.png"))
             for p in skin.SLICES]
    h = parts[0].height
    face = Image.new("RGBA", (width, h))
    face.paste(parts[0], (0, 0))
    middle = width - parts[0].width - parts[2].width
    face.paste(parts[1].resize((middle, h), Image.NEAREST), (parts[0].width, 0))
    face.paste(parts[2], (width - parts[2].width, 0))
    return face


def place_button(out, screen, page_picture, state, x, y, width, caption):
    # As the program does: the page picture's pixels (alpha ignored) as backdrop.
    backdrop = page_picture.crop((x, y, x + width, y + skin.BUTTON_HEIGHT)).copy()
    backdrop.putalpha(255)
    backdrop.alpha_composite(slice_button(out, page_picture, state, width))
    screen.paste(backdrop, (x, y))
    draw = ImageDraw.Draw(screen)
    f = font(20)
    drop = 1 if state == "p" else 0
    draw.text((x + width / 2 + drop, y + skin.BUTTON_HEIGHT / 2 + drop), caption, font=f,
              fill=CAPTION, anchor="mm")


def page_screen(out, file, opaque):
    screen = load(out, skin.WINDOW_BG)
    picture = load(out, file)
    if opaque:
        shown = picture.copy()
        shown.putalpha(255)
        screen.paste(shown, (0, 0))
    else:
        screen.alpha_composite(picture)
    return screen, picture


def place_opaque(screen, image, xy):
    shown = image.copy()
    shown.putalpha(255)
    screen.paste(shown, xy)


def welcome(out):
    screen, picture = page_screen(out, skin.PAGES["welcome"], True)
    draw = ImageDraw.Draw(screen)
    text(draw, (277, 436), "Welcome", 85, 665, "right")
    bottom = text(draw, (277, 436 + 86 + 27), "Welcome to TAVI Pivotra Omni setup.", 22, 665,
                  "right")
    bottom = text(draw, (317, bottom + 15), "Please take a few minutes to set up the wireless "
                  "connection between the Tablet and Desktop Base Station.", 22, 620, "right")
    place_button(out, screen, picture, "f", 817, bottom + 55, 122, "Next")
    return screen


def spot(out):
    screen, picture = page_screen(out, skin.PAGES["spot"], False)
    place_opaque(screen, load(out, skin.MARK), (325, 276))
    draw = ImageDraw.Draw(screen)
    text(draw, (351, 276), "Wi-Fi Connection not found", 42, 900)
    text(draw, (351, 426), "To use Windows 8 Remote Desktop, please connect the PC Station "
         "and Tablet to the same Wi-Fi router.", 22, 638)
    place_button(out, screen, picture, "n", 1457, 826, 122, "Next")
    return screen


def password(out):
    screen, picture = page_screen(out, skin.PAGES["password"], False)
    place_opaque(screen, load(out, skin.MARK), (325, 276))
    draw = ImageDraw.Draw(screen)
    text(draw, (351, 276), "Setting Up Windows 8 Remote Desktop", 42, 900)
    text(draw, (317, 426), "Please re-enter the password for the current Wi-Fi network.", 22,
         638)
    text(draw, (317, 542), "Network", 22, colour=(0x3F, 0x3F, 0x3F))
    text(draw, (317, 616), "Password", 22, colour=(0x3F, 0x3F, 0x3F))
    text(draw, (457, 540), "HomeNetwork-5G", 22, colour=(0x3F, 0x3F, 0x3F))
    place_opaque(screen, load(out, skin.LINE), skin.LINE_POSITION)
    screen.alpha_composite(load(out, skin.FRAME), skin.FRAME_POSITION)
    text(draw, (464, 614), "\u25cf" * 8, 22, colour=(0x3F, 0x3F, 0x3F))
    place_button(out, screen, picture, "n", 1313, 826, 122, "Cancel")
    place_button(out, screen, picture, "p", 1457, 826, 122, "OK")
    return screen


def done(out):
    screen, picture = page_screen(out, skin.PAGES["done"], False)
    place_opaque(screen, load(out, skin.MARK), (325, 306))
    draw = ImageDraw.Draw(screen)
    text(draw, (351, 306), "Setup Is complete!", 42, 900)
    text(draw, (351, 406), "TAVI Pivotra Omni setup complete! Discover more about what TAVI "
         "Pivotra Omni can do in the Tutorial app.", 22, 625)
    place_button(out, screen, picture, "n", 365, 686, 185, "Go To Tutorial")
    place_button(out, screen, picture, "d", 570, 686, 185, "Go To Android Setup")
    place_button(out, screen, picture, "n", 775, 686, 122, "Done")
    return screen


def buttons_sheet(out):
    picture = load(out, skin.PAGES["spot"])
    sheet = picture.crop((1300, 800, 1300 + 4 * 150, 800 + 80)).copy()
    base = picture.crop((1300, 800, 1300 + 4 * 150, 800 + 80)).copy()
    for i, state in enumerate(skin.STATES):
        x = 14 + i * 150
        backdrop = base.crop((x, 20, x + 122, 20 + skin.BUTTON_HEIGHT))
        backdrop.alpha_composite(slice_button(out, base, state, 122))
        sheet.paste(backdrop, (x, 20))
        ImageDraw.Draw(sheet).text((x + 61, 40 + (1 if state == "p" else 0)), "Next",
                                   font=font(20), fill=CAPTION, anchor="mm")
    return sheet.resize((sheet.width * 2, sheet.height * 2), Image.NEAREST)


def icons_sheet(out):
    """Each icon at both sizes on a light and on a dark taskbar, enlarged."""
    tile = 40
    taskbars = ((0xF3, 0xF3, 0xF3, 255), (0x20, 0x20, 0x20, 255))
    names = ("android_on.ico", "android_off.ico")
    sheet = Image.new("RGBA", (tile * 4, tile * 2))
    for row, taskbar in enumerate(taskbars):
        for i, name in enumerate(names):
            for j, size in enumerate((16, 32)):
                ico = Image.open(os.path.join(out, name))
                ico.size = (size, size)
                cell = Image.new("RGBA", (tile, tile), taskbar)
                cell.alpha_composite(ico.convert("RGBA"), ((tile - size) // 2, (tile - size) // 2))
                sheet.paste(cell, ((i * 2 + j) * tile, row * tile))
    return sheet.resize((sheet.width * 4, sheet.height * 4), Image.NEAREST)


def write_previews(out, preview):
    os.makedirs(preview, exist_ok=True)
    for name, compose in (("welcome", welcome), ("spot", spot), ("password", password),
                          ("done", done)):
        compose(out).convert("RGB").save(os.path.join(preview, f"page-{name}.png"))
    buttons_sheet(out).save(os.path.join(preview, "buttons.png"))
    icons_sheet(out).save(os.path.join(preview, "icons.png"))
