#!/usr/bin/env python3
"""Draws the application's PNG artwork: the white and plain brand logos, the five simulator icons
and their card backgrounds, the page backgrounds, the welcome slides, the completion picture, the
instruction band's pattern, the default member picture and the small kind icons of the store.

Flat shapes in the theme's colours (brand red #B70C01, accent orange #FF640D, ink #141419, the
greys of the light and dark looks); twice the size the views show them at, so that they stay
sharp on high-density screens. Written to app/assets/images/ (the output is committed, run this
after changing a drawing; it takes a minute or two). The vector pictures beside them (medals,
empty views, payment marks, the device) are hand-written SVG files; tools/brand/make_logos.py
draws the wordmark this script reuses.

    python3 tools/brand/make_artwork.py [name ...]   # all pictures, or only those named
"""

import math
import sys

from make_logos import HEIGHT, letters, mark, OUT
from make_pictures import Canvas, hex_colour

BRAND = "#B70C01"
ACCENT = "#FF640D"
INK = "#141419"
WHITE = "#FFFFFF"
PALE = "#F4F4F6"
GREY = "#E9E9ED"
MID = "#A1A1B2"
DARK_CARD = "#22222A"
DARK_RAISED = "#32323E"


def mix(a, b, t):
    a, b = hex_colour(a), hex_colour(b)
    return "#" + "".join("%02X" % round(x + (y - x) * t) for x, y in zip(a, b))


class Art(Canvas):
    """The service pictures' canvas with polygons, translucent paint and gradient washes."""

    def paint(self, colour, inside, box=None, opacity=1.0):
        if opacity >= 1:
            self.shape(colour, inside, box)
            return
        # Paint onto a scratch copy, then blend the change in at the opacity asked for.
        before = [p[:] for p in self.pixels]
        self.shape(colour, inside, box)
        for old, new in zip(before, self.pixels):
            if old != new:
                # Blend with premultiplied colour, so that paint over a clear pixel keeps its hue.
                alpha = old[3] + (new[3] - old[3]) * opacity
                for i in range(3):
                    mixed = old[i] * old[3] + (new[i] * new[3] - old[i] * old[3]) * opacity
                    new[i] = round(mixed / alpha) if alpha else 0
                new[3] = round(alpha)

    def polygon(self, colour, points, opacity=1.0):
        xs, ys = [p[0] for p in points], [p[1] for p in points]

        def inside(px, py):
            hit = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        self.paint(colour, inside, (min(xs), min(ys), max(xs), max(ys)), opacity)

    def ring(self, colour, cx, cy, radius, width, opacity=1.0):
        inner, outer = (radius - width / 2) ** 2, (radius + width / 2) ** 2
        self.paint(colour, lambda px, py: inner <= (px - cx) ** 2 + (py - cy) ** 2 <= outer,
                   (cx - radius - width, cy - radius - width, cx + radius + width, cy + radius + width), opacity)

    def disc(self, colour, cx, cy, radius, opacity=1.0):
        self.paint(colour, lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2,
                   (cx - radius, cy - radius, cx + radius, cy + radius), opacity)

    def card(self, colour, x, y, w, h, radius, opacity=1.0):
        def inside(px, py):
            qx = min(max(px, x + radius), x + w - radius)
            qy = min(max(py, y + radius), y + h - radius)
            return (px - qx) ** 2 + (py - qy) ** 2 <= radius ** 2 and x <= px <= x + w and y <= py <= y + h
        self.paint(colour, inside, (x, y, x + w, y + h), opacity)

    def wash(self, stops, angle=90):
        """Fills the whole canvas with a linear gradient; `angle` 90 runs top to bottom."""
        dx, dy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        ends = [x * dx + y * dy for x in (0, self.width) for y in (0, self.height)]
        low, span = min(ends), (max(ends) - min(ends)) or 1
        colours = [(t, hex_colour(c)) for t, c in stops]
        for y in range(self.height):
            for x in range(self.width):
                t = ((x * dx + y * dy) - low) / span
                for (t0, c0), (t1, c1) in zip(colours, colours[1:]):
                    if t <= t1 or (t1, c1) == colours[-1]:
                        f = 0 if t1 == t0 else min(1, max(0, (t - t0) / (t1 - t0)))
                        break
                self.pixels[y * self.width + x] = [round(a + (b - a) * f) for a, b in zip(c0, c1)] + [255]

    def glow(self, colour, cx, cy, radius, strength=1.0):
        """A soft round light that fades to nothing at `radius`, blended over what is there."""
        r, g, b = hex_colour(colour)
        for y in range(max(0, int(cy - radius)), min(self.height, int(cy + radius) + 1)):
            for x in range(max(0, int(cx - radius)), min(self.width, int(cx + radius) + 1)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / radius
                if d >= 1:
                    continue
                a = strength * (1 - d * d) ** 2
                p = self.pixels[y * self.width + x]
                out = a + p[3] / 255 * (1 - a)
                for i, v in enumerate((r, g, b)):
                    p[i] = round((v * a + p[i] * p[3] / 255 * (1 - a)) / out) if out else 0
                p[3] = round(out * 255)

    def save_as(self, name):
        OUT.mkdir(parents=True, exist_ok=True)
        rows = b"".join(b"\x00" + bytes(v for p in self.pixels[y * self.width:(y + 1) * self.width] for v in p)
                        for y in range(self.height))
        import struct
        import zlib

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        (OUT / name).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                                 chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


# --- motifs --------------------------------------------------------------------------------------

def person(c, cx, top, size, skin, shirt):
    """A head and shoulders, `size` tall, from `top`."""
    c.disc(skin, cx, top + size * 0.28, size * 0.2)
    c.paint(shirt, lambda px, py: ((px - cx) / (size * 0.36)) ** 2 + ((py - top - size) / (size * 0.42)) ** 2 <= 1
            and py <= top + size, (cx - size * 0.4, top + size * 0.55, cx + size * 0.4, top + size))


def monitor(c, x, y, w, h, frame, glass):
    c.card(frame, x, y, w, h, h * 0.08)
    c.card(glass, x + w * 0.05, y + h * 0.07, w * 0.9, h * 0.8, h * 0.04)
    c.rect(frame, x + w * 0.45, y + h, w * 0.1, h * 0.12)
    c.card(frame, x + w * 0.3, y + h * 1.1, w * 0.4, h * 0.07, h * 0.035)


def book(c, x, y, w, h, cover, pages):
    c.card(pages, x + w * 0.06, y + h * 0.06, w * 0.94, h * 0.94, w * 0.06)
    c.card(cover, x, y, w * 0.92, h * 0.92, w * 0.06)
    c.rect(mix(cover, INK, 0.25), x + w * 0.1, y, w * 0.06, h * 0.92)


def tick(c, x, y, size, colour, width):
    c.line(colour, [(x, y + size * 0.5), (x + size * 0.38, y + size * 0.86), (x + size, y + size * 0.1)], width)


def sparkles(c, spots, colours):
    for i, (x, y, r) in enumerate(spots):
        c.disc(colours[i % len(colours)], x, y, r)


# --- brand ---------------------------------------------------------------------------------------

def wordmark(name, ink, mark_fill=None):
    width = math.ceil(letters(Canvas(1, 1), 100, ink)) + 6
    c = Art(width, HEIGHT)
    mark(c)
    if mark_fill:
        # The white logo of the brand gradient: the mark inverted, a red K on white.
        c.rounded_rect(WHITE, 4, 8, 80, 80, 20)
        c.line(BRAND, [(31, 28), (31, 68)], 10)
        c.line(BRAND, [(58, 28), (35, 49), (58, 68)], 10)
        c.line(ACCENT, [(22, 78), (66, 78)], 4)
    letters(c, 100, ink)
    c.save_as(name)


def kelvora():
    wordmark("kelvora.png", INK)


def kelvora_white():
    wordmark("kelvora_white.png", WHITE, mark_fill=True)


def google():
    # A round "G" in four colours on white: the sign-in-with button's mark.
    c = Art(96, 96)
    c.disc(WHITE, 48, 48, 46)
    for colour, start, end in (("#EA4335", 40, 140), ("#FBBC05", 140, 220), ("#34A853", 220, 320),
                               ("#4285F4", 320, 360)):
        def inside(px, py, start=start, end=end):
            d = math.hypot(px - 48, py - 48)
            a = math.degrees(math.atan2(48 - py, px - 48)) % 360
            return 21 <= d <= 33 and start <= a <= end
        c.paint(colour, inside, (14, 14, 82, 82))
    c.rect("#4285F4", 48, 43, 33, 10)
    c.save_as("google.png")


# --- simulators ----------------------------------------------------------------------------------

SIMULATOR_PLATES = {
    "custom": ("#E8820E", "#FFD9A8"),
    "jamb": ("#0B8A4B", "#BFEBD0"),
    "waec": ("#1C6DB5", "#BCE2FF"),
    "neco": ("#5F8A0B", "#E1FA7E"),
    "challenge": ("#2E4BC7", "#94FCCF"),
}


def simulator_icon(kind):
    """A rounded plate in the simulator's colour with a white emblem: legible at 20 pixels too."""
    plate, light = SIMULATOR_PLATES[kind]
    c = Art(128, 128)
    c.card(plate, 4, 4, 120, 120, 30)
    c.paint(mix(plate, WHITE, 0.18), lambda px, py: px + py < 96 and (px - 34) ** 2 + (py - 34) ** 2 < 3000,
            (4, 4, 90, 90))
    if kind == "custom":
        # sliders: three bars with knobs
        for i, knob in enumerate((72, 44, 84)):
            y = 40 + i * 24
            c.line(WHITE, [(30, y), (98, y)], 7)
            c.disc(light, knob, y, 10)
            c.ring(WHITE, knob, y, 10, 4)
    elif kind == "jamb":
        # a screen with a ticked answer
        monitor(c, 22, 26, 84, 58, WHITE, light)
        tick(c, 44, 38, 38, plate, 8)
    elif kind == "waec":
        # an open book
        c.polygon(WHITE, [(20, 40), (62, 34), (62, 98), (20, 102)])
        c.polygon(WHITE, [(66, 34), (108, 40), (108, 102), (66, 98)])
        for y in (52, 64, 76):
            c.line(light, [(30, y - 2), (54, y - 5)], 4)
            c.line(light, [(74, y - 5), (98, y - 2)], 4)
    elif kind == "neco":
        # a pencil over a ruled sheet
        c.card(WHITE, 28, 22, 60, 84, 8)
        for y in (42, 56, 70):
            c.line(light, [(38, y), (76, y)], 4)
        c.polygon(INK, [(70, 104), (76, 88), (86, 98)])
        c.polygon("#FFC247", [(76, 88), (104, 60), (114, 70), (86, 98)])
        c.polygon(light, [(104, 60), (110, 54), (120, 64), (114, 70)])
    else:
        # a trophy
        c.paint(WHITE, lambda px, py: 30 <= py <= 66 and ((px - 64) / 30) ** 2 + ((py - 30) / 40) ** 2 <= 1,
                (34, 30, 94, 70))
        c.rect(WHITE, 34, 28, 60, 6)
        c.ring(WHITE, 34, 46, 12, 6)
        c.ring(WHITE, 94, 46, 12, 6)
        c.rect(WHITE, 58, 66, 12, 16)
        c.card(WHITE, 42, 82, 44, 14, 4)
        c.polygon(light, [(64, 38), (68, 47), (77, 47), (70, 53), (72, 62), (64, 57), (56, 62), (58, 53), (51, 47),
                          (60, 47)])
    c.save_as(kind + "-simulator.png")


def simulators():
    for kind in SIMULATOR_PLATES:
        simulator_icon(kind)


def card_background(name, ink, corner):
    """The faint rings a simulator card shows in one bottom corner (200 × 196, the card's height)."""
    c = Art(200, 196)
    cx = 200 if corner == "right" else 0
    for i, r in enumerate((60, 100, 140, 180)):
        c.ring(ink, cx, 196, r, 10, opacity=0.22 - i * 0.04)
    c.disc(ink, 200 - cx * 0 - (40 if corner == "right" else 160), 60, 8, opacity=0.2)
    c.save_as(name)


def card_backgrounds():
    card_background("bg-custom.png", WHITE, "right")
    card_background("bg-custom-dark.png", "#6A6A80", "right")
    card_background("bg-jamb.png", WHITE, "left")
    card_background("bg-jamb-dark.png", "#6A6A80", "left")


# --- backgrounds ---------------------------------------------------------------------------------

def screen_bg():
    # The landing pages' backdrop: near-white with soft brand and accent light in two corners.
    c = Art(640, 360)
    c.wash([(0, "#FFFFFF"), (1, "#FBF7F6")])
    c.glow("#FDE3DF", 600, 20, 260, 0.9)
    c.glow("#FFEBD9", 40, 340, 220, 0.8)
    c.save_as("screen_bg.png")


def screen_bg_2():
    c = Art(640, 360)
    c.wash([(0, "#FFF7F5"), (1, "#FFFFFF")], 30)
    c.glow("#FBD3CD", 80, 40, 240, 0.7)
    c.glow("#E3ECFF", 600, 320, 240, 0.6)
    c.save_as("screen_bg_2.png")


def screen_dark():
    c = Art(640, 360)
    c.wash([(0, "#141419"), (1, "#1B1B22")])
    c.glow("#3A1512", 600, 20, 260, 0.8)
    c.glow("#2A2233", 40, 340, 220, 0.7)
    c.save_as("screen-dark.png")


def blurs():
    for name, spots in (("bg-blur.png", [(BRAND, 120, 120, 160), (ACCENT, 320, 220, 160)]),
                        ("bg-blur2.png", [("#CC79FF", 120, 200, 170), ("#00ADBC", 320, 110, 150)]),
                        ("bg-blur3.png", [("#5E9505", 110, 120, 150), ("#F4801A", 320, 230, 170)])):
        c = Art(440, 340)
        for colour, x, y, r in spots:
            c.glow(colour, x, y, r, 0.55)
        c.save_as(name)


def overlay():
    # A dark veil that deepens towards the bottom, laid over pictures that carry text.
    c = Art(320, 240)
    for y in range(c.height):
        a = round(200 * (y / (c.height - 1)) ** 1.4)
        for x in range(c.width):
            c.pixels[y * c.width + x] = [20, 20, 25, a]
    c.save_as("overlay-1.png")


def ipattern():
    # The instruction band's pattern: rows of small dots and a quarter ring, warm on #FFF5E5.
    c = Art(200, 140)
    for row in range(7):
        for col in range(10):
            if col + row * 0.6 > 3:
                c.disc("#F6C98A", 20 + col * 19, 10 + row * 20, 3.2)
    c.ring("#F4A340", 200, 0, 90, 12, opacity=0.5)
    c.ring("#F4A340", 200, 0, 124, 6, opacity=0.35)
    c.save_as("ipattern.png")


# --- pictures ------------------------------------------------------------------------------------

def completed():
    # The end of the account set-up: a ticked badge among confetti.
    c = Art(400, 400)
    c.disc("#FDE7E4", 200, 200, 170)
    c.disc("#FBD0CA", 200, 200, 124)
    c.disc(BRAND, 200, 200, 88)
    tick(c, 158, 162, 84, WHITE, 18)
    sparkles(c, [(70, 90, 9), (330, 80, 7), (350, 300, 10), (60, 310, 7), (200, 26, 6), (372, 196, 6),
                 (28, 200, 8), (300, 370, 6)], [ACCENT, "#FFC247", "#00ADBC", "#5E9505"])
    for x, y, w, h, colour in ((110, 60, 10, 26, "#CC79FF"), (290, 50, 26, 10, ACCENT), (320, 350, 10, 26, "#00ADBC"),
                               (80, 350, 26, 10, "#FFC247")):
        c.card(colour, x, y, w, h, 4)
    c.save_as("completed.png")


def user():
    # The default member picture: a grey silhouette on a pale disc.
    c = Art(160, 160)
    c.disc("#E4E7EC", 80, 80, 80)
    c.paint("#98A2B3", lambda px, py: (px - 80) ** 2 + (py - 66) ** 2 <= 30 ** 2, (50, 36, 110, 96))
    c.paint("#98A2B3", lambda px, py: ((px - 80) / 54) ** 2 + ((py - 160) / 52) ** 2 <= 1 and
            (px - 80) ** 2 + (py - 80) ** 2 <= 80 ** 2, (26, 108, 134, 160))
    c.save_as("user.png")


def offline():
    # No connection: a cloud with a slash.
    c = Art(240, 200)
    c.disc("#FDE7E4", 120, 100, 96)
    for x, y, r in ((86, 112, 30), (124, 92, 40), (160, 114, 26)):
        c.disc(MID, x, y, r)
    c.rect(MID, 86, 112, 74, 28)
    c.line(BRAND, [(64, 44), (176, 156)], 12)
    c.line(WHITE, [(76, 40), (182, 146)], 6)
    c.save_as("offline.png")


def small_icon(name, draw, side=96):
    c = Art(side, side)
    draw(c)
    c.save_as(name)


def doc_sheet(c, band, label_lines):
    c.polygon("#FFFFFF", [(20, 6), (60, 6), (78, 24), (78, 90), (20, 90)])
    c.line("#D0D5DD", [(20, 6), (60, 6), (78, 24), (78, 90), (20, 90), (20, 6)], 3)
    c.polygon("#D0D5DD", [(60, 6), (60, 24), (78, 24)])
    c.card(band, 10, 50, 58, 24, 4)
    for x0, x1 in label_lines:
        c.line(WHITE, [(x0, 62), (x1, 62)], 5)


def pictures_small():
    small_icon("pdf.png", lambda c: doc_sheet(c, "#D92D20", [(18, 28), (34, 44), (50, 60)]))
    small_icon("doc.png", lambda c: doc_sheet(c, "#1C6DB5", [(18, 60)]))

    def video(c):
        c.card("#CC79FF", 8, 18, 80, 60, 14)
        c.polygon(WHITE, [(38, 32), (64, 48), (38, 64)])
    small_icon("video.png", video)

    def whatsapp(c):
        c.disc("#25B05A", 48, 46, 38)
        c.polygon("#25B05A", [(16, 62), (8, 90), (36, 80)])
        c.ring(WHITE, 48, 46, 24, 6)
        c.disc(WHITE, 40, 40, 6)
        c.disc(WHITE, 56, 54, 6)
        c.line(WHITE, [(40, 40), (56, 54)], 8)
    small_icon("whatsApp.png", whatsapp)

    def mtn(c):
        c.card("#FFCC08", 4, 18, 88, 60, 16)
        c.paint("#141419", lambda px, py: 3 <= ((px - 48) / 34) ** 2 * 9 + ((py - 48) / 20) ** 2 * 9 <= 9 * 1.0
                and ((px - 48) / 34) ** 2 + ((py - 48) / 20) ** 2 >= 0.78, (12, 26, 84, 70))
        for x in (30, 48, 66):
            c.disc("#141419", x, 48, 5)
    small_icon("mtn.png", mtn)
    small_icon("mtn-2.png", mtn, 96)


def banner(name, back, front, motif):
    """A store picture, 300 × 260: a pale plate with a motif in the middle."""
    c = Art(300, 260)
    c.card(back, 0, 0, 300, 260, 24)
    c.disc(front, 240, 40, 70, opacity=0.35)
    c.disc(front, 40, 230, 50, opacity=0.25)
    motif(c)
    c.save_as(name)


def banners():
    def post_utme(c):
        book(c, 84, 60, 92, 130, BRAND, WHITE)
        c.card(WHITE, 150, 90, 70, 96, 8)
        for y in (110, 128, 146):
            c.line(GREY, [(162, y), (208, y)], 5)
        tick(c, 164, 152, 24, "#5E9505", 5)

    def project(c):
        for i, colour in enumerate((BRAND, "#1C6DB5", "#F4801A")):
            c.card(colour, 70 + i * 56, 170 - i * 40 - 30, 44, 60 + i * 40, 6)
        c.line(INK, [(56, 200), (248, 200)], 5)

    def video_lesson(c):
        monitor(c, 60, 56, 180, 120, INK, "#F0E6FF")
        c.disc("#CC79FF", 150, 112, 30)
        c.polygon(WHITE, [(142, 98), (164, 112), (142, 126)])

    def whatsapp_group(c):
        for x, colour in ((110, "#25B05A"), (190, "#1C6DB5")):
            c.card(colour, x - 50, 70, 100, 64, 20)
            c.polygon(colour, [(x - 30, 130), (x - 40, 152), (x - 10, 134)])
        for x in (130, 150, 170):
            c.disc(WHITE, x - 40, 102, 6)
        person(c, 150, 150, 70, "#8D5524", BRAND)

    def jamb(c, colour):
        monitor(c, 60, 50, 180, 120, "#005229", "#E4F1E5")
        for i in range(3):
            c.disc(colour if i == 1 else "#D3F1D6", 96, 88 + i * 26, 8)
            c.card("#D3F1D6", 112, 82 + i * 26, 96, 12, 6)

    banner("post-utme.png", "#F7F2ED", "#F4801A", post_utme)
    banner("project.png", "#ECF5F9", "#00ADBC", project)
    banner("video_lesson.png", "#F4F0FB", "#CC79FF", video_lesson)
    banner("bg-whatsapp.png", "#E8F7E9", "#25B05A", whatsapp_group)
    banner("bg-jamb2.png", "#E4F1E5", "#5E9505", lambda c: jamb(c, "#0B8A4B"))
    banner("bg-jamb3.png", "#F3F9DC", "#E1FA7E", lambda c: jamb(c, "#5F8A0B"))


# --- welcome slides ------------------------------------------------------------------------------

SLIDE_W, SLIDE_H = 560, 400

# The slides' colours in each look: the dark variants ("-dark") lay the same drawings on the dark
# page, with deep paper, quiet lines and a light frame where the light look has ink.
SLIDE_LOOKS = {
    "": {"blush": "#FBD3CD", "frame": INK, "paper": WHITE, "line": GREY, "wash": "#FDE7E4", "bubble": "#F58A7E"},
    "-dark": {"blush": "#5A1F1B", "frame": MID, "paper": DARK_RAISED, "line": "#4A4A58", "wash": "#4A2A2C",
              "bubble": "#F58A7E"},
}


def slide_base(look):
    c = Art(SLIDE_W, SLIDE_H)
    c.paint(look["blush"], lambda px, py: ((px - 280) / 250) ** 2 + ((py - 210) / 180) ** 2 <= 1, (30, 30, 530, 390),
            opacity=0.55)
    return c


def screen1_in(suffix, look):
    c = slide_base(look)
    monitor(c, 110, 60, 340, 220, look["frame"], look["paper"])
    c.card(look["wash"], 140, 90, 280, 30, 8)
    for i in range(4):
        chosen = i == 2
        c.disc(BRAND if chosen else look["line"], 156, 146 + i * 30, 9)
        c.card(look["line"], 176, 140 + i * 30, 170 if i % 2 else 200, 12, 6)
    tick(c, 150, 202, 14, WHITE, 3)
    c.card(ACCENT, 360, 240, 50, 20, 10)
    sparkles(c, [(80, 90, 8), (480, 70, 6), (490, 250, 9)], [ACCENT, "#FFC247"])
    c.save_as("screen1" + suffix + ".png")


def screen2_in(suffix, look):
    c = slide_base(look)
    c.card(look["paper"], 90, 70, 230, 80, 24)
    c.polygon(look["paper"], [(120, 146), (110, 180), (150, 148)])
    for i, w in enumerate((170, 120)):
        c.card(look["line"], 116, 94 + i * 24, w, 12, 6)
    c.card(BRAND, 250, 180, 220, 76, 24)
    c.polygon(BRAND, [(440, 252), (456, 284), (410, 254)])
    for i, w in enumerate((160, 110)):
        c.card(look["bubble"], 274, 202 + i * 22, w, 12, 6)
    for i, (x, skin, shirt) in enumerate(((130, "#8D5524", "#1C6DB5"), (190, "#C68642", ACCENT),
                                          (250, "#5C3A21", "#5E9505"))):
        person(c, x, 250, 90, skin, shirt)
    c.save_as("screen2" + suffix + ".png")


def screen3_in(suffix, look):
    c = slide_base(look)
    c.rect(look["frame"], 100, 300, 360, 10)
    for i, (colour, h) in enumerate(((BRAND, 190), ("#1C6DB5", 160), (ACCENT, 210), ("#5E9505", 150),
                                      ("#CC79FF", 180))):
        x = 130 + i * 52
        c.card(colour, x, 300 - h, 40, h, 6)
        c.rect(WHITE, x + 8, 300 - h + 20, 24, 6)
        c.rect(WHITE, x + 8, 300 - 40, 24, 6)
    c.polygon("#FFC247", [(420, 70), (432, 96), (460, 98), (438, 116), (446, 144), (420, 128), (394, 144),
                          (402, 116), (380, 98), (408, 96)])
    c.save_as("screen3" + suffix + ".png")


def screen4_in(suffix, look):
    c = slide_base(look)
    c.card(look["paper"], 100, 60, 260, 280, 18)
    c.card(BRAND, 124, 84, 100, 80, 10)
    c.polygon(WHITE, [(140, 150), (170, 112), (196, 150)])
    c.disc("#FFC247", 198, 106, 10)
    for i in range(4):
        c.card(look["line"], 238, 90 + i * 20, 98, 10, 5)
    for i in range(4):
        c.card(look["line"], 124, 190 + i * 26, 212 if i % 2 == 0 else 160, 12, 6)
    # a calendar beside the page
    c.card(look["paper"], 330, 180, 140, 130, 14)
    c.card(ACCENT, 330, 180, 140, 36, 14)
    c.rect(ACCENT, 330, 200, 140, 16)
    for row in range(3):
        for col in range(4):
            c.disc(BRAND if (row, col) == (1, 2) else look["line"], 354 + col * 30, 236 + row * 24, 7)
    c.save_as("screen4" + suffix + ".png")


def in_both_looks(draw):
    return lambda: [draw(suffix, look) for suffix, look in SLIDE_LOOKS.items()]


screen1 = in_both_looks(screen1_in)
screen2 = in_both_looks(screen2_in)
screen3 = in_both_looks(screen3_in)
screen4 = in_both_looks(screen4_in)


DRAWINGS = {
    "kelvora": kelvora, "kelvora_white": kelvora_white, "google": google, "simulators": simulators,
    "card_backgrounds": card_backgrounds, "screen_bg": screen_bg, "screen_bg_2": screen_bg_2,
    "screen_dark": screen_dark, "blurs": blurs, "overlay": overlay, "ipattern": ipattern, "completed": completed,
    "user": user, "offline": offline, "pictures_small": pictures_small, "banners": banners, "screen1": screen1,
    "screen2": screen2, "screen3": screen3, "screen4": screen4,
}

if __name__ == "__main__":
    for key in sys.argv[1:] or DRAWINGS:
        DRAWINGS[key]()
