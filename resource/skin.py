#!/usr/bin/python3
"""Draws the wizard's skin: window and page pictures, the title mark, the network-name
line, the password frame, the button slices and the tray icons; and the program's own
icon.

    skin.py OUT_DIR [--preview PREVIEW_DIR]
    skin.py --app-icon ICON_FILE

OUT_DIR receives the files as they lie in the program folder's "resource" folder.
--preview also writes each page as it will look (window background, page picture,
mark, line, frame and buttons, with stand-in texts) so a change can be judged by eye.
--app-icon writes the icon that builder.exe carries: the tray's "on" glyph in the sizes
Explorer, the taskbar and the Start menu ask for.

Everything is drawn here and nothing else: change a colour or a shape, run it again.
The pages' texts are drawn by the program and translated, so no picture holds text.
"""
import argparse
import io
import math
import os
import struct
import sys

try:
    from PIL import Image, ImageDraw
except ImportError:
    sys.exit(f"skin.py: {sys.executable} has no PIL; install python3-pil (scripts/setup.sh does)")

W, H = 1920, 1080
SS = 4  # supersampling factor: shapes are drawn this much larger, then box-averaged

# Palette.
BG_TOP = (0xF7, 0xF8, 0xFA)
BG_BOTTOM = (0xEE, 0xF1, 0xF5)
ACCENT = (0x2F, 0x6F, 0xDE)
ACCENT_TINT = (0xE8, 0xF0, 0xFE)
ACCENT_DEEP_TINT = (0xD2, 0xE3, 0xFC)
ACCENT_SOFT = (0xB9, 0xD0, 0xF7)
GREY = (0x8C, 0x96, 0xA3)
GREY_LIGHT = (0xD3, 0xD9, 0xE1)
WHITE = (0xFF, 0xFF, 0xFF)
BORDER = (0xC9, 0xCE, 0xD6)
DISABLED_FILL = (0xF1, 0xF3, 0xF4)
DISABLED_BORDER = (0xDF, 0xE2, 0xE6)
SHADOW = (0x1B, 0x2A, 0x40)
ICON_GREY = (0x80, 0x8A, 0x96)  # a little darker than GREY: it must hold on a light taskbar

# Where the pages put things (see the page construction); the pictures must agree.
MARK_POSITIONS = [(325, 276), (325, 306)]
LINE_POSITION = (449, 565)
FRAME_POSITION = (454, 606)
BUTTON_HEIGHT = 40
BUTTON_END = 12
BUTTON_MIDDLE = 2
BUTTON_RADIUS = 6
MARK_SIZE = (20, 42)
LINE_SIZE = (480, 2)
FRAME_SIZE = (300, 40)

PAGES = {
    "welcome": "tavi_omni_oobe_0_welcom_bg.png",
    "password": "tavi_omni_oobe_1_bg.png",
    "spot": "tavi_omni_oobe_2_bg.png",
    "done": "tavi_omni_oobe_5_bg.png",
}
WINDOW_BG = "OOBE BG color.png"
MARK = "tavi_omni_oobe_blue_s.png"
LINE = "tavi_omni_oobe_wifiname_line.png"
FRAME = "tavi_omni_oobe_inputfram_n_s.png"
STATES = "npfd"  # normal, pressed, hovered ("focus"), disabled
SLICES = "lmr"


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def background_colour(y):
    return mix(BG_TOP, BG_BOTTOM, y / (H - 1))


def window_background():
    column = Image.new("RGB", (1, H))
    for y in range(H):
        column.putpixel((0, y), background_colour(y))
    return column.resize((W, H), Image.NEAREST).convert("RGBA")


class Layer:
    """A transparent drawing surface over a region of the page, in page pixels, drawn
    SS times larger so that every edge comes out antialiased."""

    def __init__(self, left, top, width, height):
        self.left, self.top = left, top
        self.size = (width, height)
        self.image = Image.new("RGBA", (width * SS, height * SS), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def p(self, x, y):
        return ((x - self.left) * SS, (y - self.top) * SS)

    def box(self, x0, y0, x1, y1):
        return [*self.p(x0, y0), *self.p(x1, y1)]

    def rounded(self, box, radius, fill=None, outline=None, width=0):
        self.draw.rounded_rectangle(self.box(*box), radius * SS, fill=fill, outline=outline,
                                    width=round(width * SS))

    def ellipse(self, cx, cy, r, fill=None, outline=None, width=0):
        self.draw.ellipse(self.box(cx - r, cy - r, cx + r, cy + r), fill=fill, outline=outline,
                          width=round(width * SS))

    def line(self, points, colour, width):
        pts = [self.p(x, y) for x, y in points]
        self.draw.line(pts, fill=colour, width=round(width * SS), joint="curve")
        # Round caps: ImageDraw ends lines square.
        for x, y in (points[0], points[-1]):
            self.ellipse(x, y, width / 2, fill=colour)

    def arc(self, cx, cy, r, start, end, colour, width):
        # ImageDraw strokes arcs inward from the bounding circle; centre the stroke on r.
        outer = r + width / 2
        self.draw.arc(self.box(cx - outer, cy - outer, cx + outer, cy + outer), start, end,
                      fill=colour, width=round(width * SS))
        for angle in (start, end):
            a = math.radians(angle)
            self.ellipse(cx + r * math.cos(a), cy + r * math.sin(a), width / 2, fill=colour)

    def polygon(self, points, fill):
        self.draw.polygon([self.p(x, y) for x, y in points], fill=fill)

    def composite_onto(self, page):
        page.alpha_composite(shrink(self.image, self.size), (self.left, self.top))


def shrink(image, size):
    # Averaged with premultiplied alpha, so transparent pixels lend no colour to edges.
    return image.convert("RGBa").resize(size, Image.BOX).convert("RGBA")


# Illustrations. Each draws onto its own layer; the devices are drawn by the same two
# functions at any scale so the pages speak one visual language.

def draw_base_station(layer, cx, top, width, stroke):
    """A desktop station: display on a stand, screen content hinted by soft bars."""
    height = width * 0.64
    left, right, bottom = cx - width / 2, cx + width / 2, top + height
    radius = width * 0.035
    layer.rounded((left, top, right, bottom), radius, fill=WHITE, outline=GREY, width=stroke)
    inset = width * 0.045
    screen = (left + inset, top + inset, right - inset, bottom - inset * 1.9)
    layer.rounded(screen, radius * 0.5, fill=ACCENT_TINT)
    # A calm desktop: one accent window and two grey ones.
    sx0, sy0, sx1, sy1 = screen
    sw, sh = sx1 - sx0, sy1 - sy0
    layer.rounded((sx0 + sw * 0.08, sy0 + sh * 0.14, sx0 + sw * 0.55, sy0 + sh * 0.62),
                  sw * 0.02, fill=WHITE, outline=ACCENT, width=stroke * 0.7)
    layer.rounded((sx0 + sw * 0.08, sy0 + sh * 0.14, sx0 + sw * 0.55, sy0 + sh * 0.25),
                  sw * 0.02, fill=ACCENT)
    layer.rounded((sx0 + sw * 0.62, sy0 + sh * 0.14, sx0 + sw * 0.92, sy0 + sh * 0.36),
                  sw * 0.02, fill=WHITE)
    layer.rounded((sx0 + sw * 0.62, sy0 + sh * 0.44, sx0 + sw * 0.92, sy0 + sh * 0.62),
                  sw * 0.02, fill=WHITE)
    layer.rounded((sx0 + sw * 0.08, sy0 + sh * 0.76, sx0 + sw * 0.92, sy0 + sh * 0.86),
                  sh * 0.05, fill=ACCENT_SOFT)
    # The chin's power light.
    layer.ellipse(cx, bottom - inset * 0.95, stroke * 0.9, fill=ACCENT)
    # Stand: neck and foot.
    neck_w, neck_h = width * 0.11, width * 0.12
    layer.polygon([(cx - neck_w / 2, bottom), (cx + neck_w / 2, bottom),
                   (cx + neck_w * 0.65, bottom + neck_h), (cx - neck_w * 0.65, bottom + neck_h)],
                  fill=GREY_LIGHT)
    layer.line([(cx - neck_w / 2, bottom + stroke / 2), (cx - neck_w * 0.65, bottom + neck_h)],
               GREY, stroke)
    layer.line([(cx + neck_w / 2, bottom + stroke / 2), (cx + neck_w * 0.65, bottom + neck_h)],
               GREY, stroke)
    foot_w = width * 0.42
    layer.rounded((cx - foot_w / 2, bottom + neck_h - stroke / 2, cx + foot_w / 2,
                   bottom + neck_h + width * 0.03), width * 0.015, fill=WHITE, outline=GREY,
                  width=stroke)
    return bottom + neck_h + width * 0.03


def draw_tablet(layer, left, top, width, stroke):
    """A tablet standing upright: bezel, screen with a few tiles, camera dot."""
    height = width * 1.45
    right, bottom = left + width, top + height
    radius = width * 0.1
    layer.rounded((left, top, right, bottom), radius, fill=WHITE, outline=GREY, width=stroke)
    inset = width * 0.08
    screen = (left + inset, top + inset * 1.5, right - inset, bottom - inset * 1.5)
    layer.rounded(screen, radius * 0.35, fill=ACCENT_TINT)
    sx0, sy0, sx1, sy1 = screen
    sw, sh = sx1 - sx0, sy1 - sy0
    gap = sw * 0.08
    tile = (sw - 3 * gap) / 2
    for row in range(2):
        for col in range(2):
            x = sx0 + gap + col * (tile + gap)
            y = sy0 + gap + row * (tile + gap)
            colour = ACCENT if (row, col) == (0, 0) else WHITE
            layer.rounded((x, y, x + tile, y + tile), tile * 0.18, fill=colour)
    layer.rounded((sx0 + gap, sy1 - gap - sh * 0.08, sx1 - gap, sy1 - gap), sh * 0.04,
                  fill=ACCENT_SOFT)
    layer.ellipse((left + right) / 2, top + inset * 0.75, stroke * 0.6, fill=GREY)
    return bottom


def draw_wifi(layer, cx, cy, radii, stroke, colours):
    """The Wi-Fi sign: a dot and arcs fanning upwards from it."""
    layer.ellipse(cx, cy, stroke * 1.3, fill=colours[0])
    for r, colour in zip(radii, colours):
        layer.arc(cx, cy, r, 225, 315, colour, stroke)


def soft_disc(layer, cx, cy, r):
    layer.ellipse(cx, cy, r, fill=ACCENT_TINT + (200,))


def welcome_illustration(page):
    layer = Layer(1000, 120, 900, 840)
    soft_disc(layer, 1430, 520, 330)
    layer.ellipse(1790, 255, 38, fill=ACCENT_DEEP_TINT + (160,))
    layer.ellipse(1185, 760, 28, fill=ACCENT_DEEP_TINT + (160,))
    draw_base_station(layer, 1370, 330, 470, 3)
    draw_tablet(layer, 1560, 455, 190, 3)
    draw_wifi(layer, 1655, 400, (22, 40, 58), 4, (ACCENT, ACCENT, ACCENT_SOFT))
    layer.composite_onto(page)


def password_illustration(page):
    layer = Layer(1300, 150, 620, 600)
    soft_disc(layer, 1610, 450, 240)
    draw_base_station(layer, 1480, 360, 250, 2.5)
    draw_tablet(layer, 1728, 392, 110, 2.5)
    draw_wifi(layer, 1667, 448, (14, 27, 40), 3.5, (ACCENT, ACCENT, ACCENT_SOFT))
    layer.composite_onto(page)


def spot_illustration(page):
    layer = Layer(1300, 150, 620, 600)
    cx, cy = 1610, 410
    soft_disc(layer, cx, cy + 40, 240)
    # An access point broadcasting: a mast with arcs to both sides.
    layer.polygon([(cx, cy + 6), (cx - 44, cy + 170), (cx + 44, cy + 170)], fill=WHITE)
    layer.line([(cx, cy + 10), (cx - 44, cy + 170)], GREY, 3)
    layer.line([(cx, cy + 10), (cx + 44, cy + 170)], GREY, 3)
    layer.line([(cx - 22, cy + 90), (cx + 22, cy + 90)], GREY, 3)
    layer.line([(cx - 70, cy + 170), (cx + 70, cy + 170)], GREY, 3)
    layer.ellipse(cx, cy, 14, fill=ACCENT)
    for r, colour in ((42, ACCENT), (76, ACCENT), (110, ACCENT_SOFT)):
        layer.arc(cx, cy, r, -40, 40, colour, 5)
        layer.arc(cx, cy, r, 140, 220, colour, 5)
    layer.composite_onto(page)


def done_illustration(page):
    layer = Layer(1000, 120, 900, 800)
    cx, cy = 1440, 470
    soft_disc(layer, cx, cy, 250)
    layer.ellipse(1680, 270, 34, fill=ACCENT_DEEP_TINT + (160,))
    layer.ellipse(1220, 690, 22, fill=ACCENT_DEEP_TINT + (160,))
    layer.ellipse(cx, cy, 140, fill=WHITE, outline=ACCENT, width=5)
    layer.line([(cx - 60, cy + 4), (cx - 18, cy + 48), (cx + 66, cy - 44)], ACCENT, 12)
    layer.composite_onto(page)


ILLUSTRATIONS = {
    "welcome": welcome_illustration,
    "password": password_illustration,
    "spot": spot_illustration,
    "done": done_illustration,
}


def page_picture(name, background):
    # Opaque, on the window's own background: a button copies the page picture's pixels
    # as its backdrop, so any transparency there would show as a box around it.
    page = background.copy()
    ILLUSTRATIONS[name](page)
    return page


def mark(background):
    """A short accent bar beside the title's capitals, on the page's own colours (the
    mark is drawn opaque)."""
    w, h = MARK_SIZE
    y0 = sum(y for _, y in MARK_POSITIONS) // len(MARK_POSITIONS)
    image = background.crop((MARK_POSITIONS[0][0], y0, MARK_POSITIONS[0][0] + w, y0 + h))
    layer = Layer(0, 0, w, h)
    layer.rounded((7, 9, 13, 36), 3, fill=ACCENT)
    layer.composite_onto(image)
    return image


def network_line(background):
    """The accent rule under the network name, fading out at its right end."""
    w, h = LINE_SIZE
    x0, y0 = LINE_POSITION
    image = background.crop((x0, y0, x0 + w, y0 + h))
    for x in range(w):
        fade = min(1.0, (w - x) / (w * 0.35))
        for y in range(h):
            under = image.getpixel((x, y))[:3]
            strength = fade * (1.0 if y == 0 else 0.25)
            image.putpixel((x, y), mix(under, ACCENT, strength) + (255,))
    return image


def input_frame():
    w, h = FRAME_SIZE
    layer = Layer(0, 0, w, h)
    layer.rounded((0, 0, w, h), 5, fill=BORDER)
    layer.rounded((1, 1, w - 1, h - 1), 4, fill=WHITE)
    return shrink(layer.image, (w, h))


BUTTON_STYLES = {
    # state: fill, border, drop (pixels the face sits lower), shadow alpha
    "n": (WHITE, BORDER, 0, 26),
    "p": (ACCENT_DEEP_TINT, ACCENT, 1, 0),
    "f": (ACCENT_TINT, ACCENT, 0, 34),
    "d": (DISABLED_FILL, DISABLED_BORDER, 0, 0),
}


def button(state, width):
    """A whole button face of `width`; slices are cut from it."""
    fill, border, drop, shadow = BUTTON_STYLES[state]
    layer = Layer(0, 0, width, BUTTON_HEIGHT)
    face_h = BUTTON_HEIGHT - 1
    if shadow:
        layer.rounded((0, 1, width, face_h + 1), BUTTON_RADIUS, fill=SHADOW + (shadow,))
    top = drop
    layer.rounded((0, top, width, top + face_h), BUTTON_RADIUS, fill=border)
    layer.rounded((1, top + 1, width - 1, top + face_h - 1), BUTTON_RADIUS - 1, fill=fill)
    return shrink(layer.image, (width, BUTTON_HEIGHT))


def button_slices(state):
    whole = button(state, 2 * BUTTON_END + BUTTON_MIDDLE)
    return {
        "l": whole.crop((0, 0, BUTTON_END, BUTTON_HEIGHT)),
        "m": whole.crop((BUTTON_END, 0, BUTTON_END + BUTTON_MIDDLE, BUTTON_HEIGHT)),
        "r": whole.crop((BUTTON_END + BUTTON_MIDDLE, 0, 2 * BUTTON_END + BUTTON_MIDDLE,
                         BUTTON_HEIGHT)),
    }


# The program's icon: the tray's "on" glyph at the sizes the shell asks for (small and
# large icons at 100 to 150 % scaling, and Explorer's big views).
APP_ICON_SIZES = (16, 24, 32, 48, 256)
# Entries this large are stored as PNG, as the platform's own icons are: a 256 x 256
# bitmap entry would take a quarter of a megabyte.
PNG_ICON_SIZE = 256


def tablet_icon(size, colour):
    """The tray's tablet glyph: a solid body (readable on light and dark taskbars) with a
    light screen, on a 16-unit grid. At 16 and 32 the units are whole pixels, for crisp
    edges."""
    unit = size / 16
    layer = Layer(0, 0, size, size)
    screen = mix(colour, WHITE, 0.82)
    layer.rounded((2 * unit, 1 * unit, 14 * unit, 15 * unit), 2 * unit, fill=colour)
    layer.rounded((3 * unit, 2 * unit, 13 * unit, 12 * unit), 0.5 * unit, fill=screen)
    layer.ellipse(8 * unit, 13.5 * unit, 0.8 * unit, fill=screen)
    return shrink(layer.image, (size, size))


def png_bytes(image):
    buffer = io.BytesIO()
    image.save(buffer, format="PNG", optimize=True)
    return buffer.getvalue()


def write_ico(path, images):
    """A Windows icon file of 32-bit images with alpha, smallest first: bitmap entries,
    which every version of the platform reads, and PNG for the 256-pixel one."""
    entries, blobs = [], []
    for image in images:
        w, h = image.size
        if w >= PNG_ICON_SIZE:
            blobs.append(png_bytes(image))
            entries.append((w, h))
            continue
        header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0)
        pixels = bytearray()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b, a = image.getpixel((x, y))
                pixels += bytes((b, g, r, a))
        mask_stride = ((w + 31) // 32) * 4
        mask = bytearray()
        for y in range(h - 1, -1, -1):
            row = bytearray(mask_stride)
            for x in range(w):
                if image.getpixel((x, y))[3] == 0:
                    row[x // 8] |= 0x80 >> (x % 8)
            mask += row
        blobs.append(header + pixels + mask)
        entries.append((w, h))
    offset = 6 + 16 * len(images)
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    for (w, h), blob in zip(entries, blobs):
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    with open(path, "wb") as f:
        f.write(out)


def save(image, path):
    image.save(path, optimize=True)


def generate(out):
    os.makedirs(os.path.join(out, "button"), exist_ok=True)
    background = window_background()
    save(background, os.path.join(out, WINDOW_BG))
    for name, file in PAGES.items():
        save(page_picture(name, background), os.path.join(out, file))
    save(mark(background), os.path.join(out, MARK))
    save(network_line(background), os.path.join(out, LINE))
    save(input_frame(), os.path.join(out, FRAME))
    for state in STATES:
        for part, image in button_slices(state).items():
            save(image, os.path.join(out, "button", f"tavi_omni_oobe_bt_{state}_{part}.png"))
    write_ico(os.path.join(out, "android_on.ico"), [tablet_icon(16, ACCENT), tablet_icon(32, ACCENT)])
    write_ico(os.path.join(out, "android_off.ico"),
              [tablet_icon(16, ICON_GREY), tablet_icon(32, ICON_GREY)])


def write_app_icon(path):
    write_ico(path, [tablet_icon(size, ACCENT) for size in APP_ICON_SIZES])


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", nargs="?")
    parser.add_argument("--preview")
    parser.add_argument("--app-icon")
    args = parser.parse_args()
    if not args.out and not args.app_icon:
        parser.error("give OUT_DIR, --app-icon ICON_FILE or both")
    if args.app_icon:
        write_app_icon(args.app_icon)
    if not args.out:
        sys.exit(0)
    generate(args.out)
    if args.preview:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import skin_preview
        skin_preview.write_previews(args.out, args.preview)
