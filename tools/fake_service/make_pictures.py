#!/usr/bin/env python3
"""Draws the pictures the local service serves under /storage/.

The app logo, the demo member's photo, the service's placeholder for members without one, the
demo novels' covers, the demo groups' pictures and gallery pictures, and the pictures of the demo bank's questions and of the demo news posts;
written to data/storage/ as small PNG files (the output is committed, run this after changing a
drawing). Plain Python: shapes are sampled 4 × 4 per pixel.

    python3 tools/fake_service/make_pictures.py
"""

import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "data" / "storage"
SAMPLES = 4


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


class Canvas:
    def __init__(self, width, height, background=None):
        self.width, self.height = width, height
        clear = (0, 0, 0, 0) if background is None else hex_colour(background) + (255,)
        self.pixels = [list(clear) for _ in range(width * height)]

    def shape(self, colour, inside, box=None):
        """Paints where inside(x, y) holds, with coverage from 4 × 4 samples per pixel."""
        r, g, b = hex_colour(colour)
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        for py in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)) + 1)):
            for px in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)) + 1)):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                            hits += 1
                if not hits:
                    continue
                alpha = hits / (SAMPLES * SAMPLES)
                pixel = self.pixels[py * self.width + px]
                keep = 1 - alpha
                out_alpha = alpha + pixel[3] / 255 * keep
                for i, value in enumerate((r, g, b)):
                    under = pixel[i] * pixel[3] / 255 * keep
                    pixel[i] = round((value * alpha + under) / out_alpha) if out_alpha else 0
                pixel[3] = round(out_alpha * 255)

    def rounded_rect(self, colour, x, y, w, h, radius):
        def inside(px, py):
            cx = min(max(px, x + radius), x + w - radius)
            cy = min(max(py, y + radius), y + h - radius)
            return (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2 and x <= px <= x + w and y <= py <= y + h
        self.shape(colour, inside, (x, y, x + w, y + h))

    def circle(self, colour, cx, cy, radius):
        self.shape(colour, lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2,
                   (cx - radius, cy - radius, cx + radius, cy + radius))

    def ellipse(self, colour, cx, cy, rx, ry):
        self.shape(colour, lambda px, py: ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1,
                   (cx - rx, cy - ry, cx + rx, cy + ry))

    def line(self, colour, points, width):
        """A polyline with round joins and caps."""
        half = width / 2
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            def inside(px, py, ax=ax, ay=ay, bx=bx, by=by):
                dx, dy = bx - ax, by - ay
                length = dx * dx + dy * dy
                t = 0 if length == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / length))
                return (px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2 <= half * half
            self.shape(colour, inside, (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half,
                                        max(ay, by) + half))

    def rect(self, colour, x, y, w, h):
        self.shape(colour, lambda px, py: x <= px <= x + w and y <= py <= y + h, (x, y, x + w, y + h))

    def save(self, relative):
        path = OUT / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        rows = b"".join(b"\x00" + bytes(v for p in self.pixels[y * self.width:(y + 1) * self.width] for v in p)
                        for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                         chunk(b"IEND", b""))


def logo():
    # The brand mark: a white K on the brand red, with an underline of the accent orange.
    c = Canvas(120, 120)
    c.rounded_rect("#B70C01", 4, 4, 112, 112, 26)
    c.line("#FFFFFF", [(42, 30), (42, 90)], 14)
    c.line("#FFFFFF", [(80, 30), (46, 62), (80, 90)], 14)
    c.line("#FF640D", [(30, 104), (90, 104)], 6)
    c.save("app/logo.png")


def person(c, size, skin, shirt):
    c.circle(skin, size * 0.5, size * 0.38, size * 0.18)
    c.ellipse(shirt, size * 0.5, size * 0.95, size * 0.34, size * 0.3)


def member_photo():
    c = Canvas(96, 96)
    c.circle("#DDE7F7", 48, 48, 48)
    c.ellipse("#2B1B12", 48, 30, 21, 16)  # hair
    person(c, 96, "#8D5524", "#B70C01")
    c.save("members/ada.png")


def placeholder():
    c = Canvas(40, 40)
    c.circle("#E4E7EC", 20, 20, 20)
    person(c, 40, "#98A2B3", "#98A2B3")
    c.save("members/cache/40_0_no_image_placeholder.png")


def parallel_resistors():
    # Two equal resistors side by side between two rails, with the cell on the left.
    c = Canvas(270, 180, "#FFFFFF")
    ink = "#1D2939"
    c.line(ink, [(60, 30), (210, 30)], 3)
    c.line(ink, [(210, 150), (60, 150), (60, 110)], 3)
    c.line(ink, [(60, 70), (60, 30)], 3)
    c.line(ink, [(44, 70), (76, 70)], 3)  # the cell's long plate
    c.line(ink, [(52, 82), (68, 82)], 6)  # and its short one
    c.line(ink, [(60, 82), (60, 110)], 3)
    for x in (150, 210):
        c.line(ink, [(x, 30), (x, 62)], 3)
        c.rounded_rect(ink, x - 13, 62, 26, 56, 3)
        c.rect("#FFFFFF", x - 10, 65, 20, 50)
        c.line(ink, [(x, 118), (x, 150)], 3)
    c.circle(ink, 150, 30, 4)
    c.circle(ink, 150, 150, 4)
    c.circle(ink, 210, 30, 4)
    c.circle(ink, 210, 150, 4)
    c.save("classroom/parallel-resistors.png")


def blog_pictures():
    """The six pictures of the demo news posts: a school building under a sky of its own colour."""
    scenes = [("#3F6FB5", "#F2C14E"), ("#2F8F6B", "#F7E3A1"), ("#8A4FA3", "#F4A261"),
              ("#B5523F", "#FCE7A8"), ("#2E5E8C", "#E9F1F7"), ("#5A6B2F", "#F6D365")]
    for number, (sky, sun) in enumerate(scenes, start=1):
        c = Canvas(320, 200, sky)
        c.circle(sun, 250, 55, 26)
        c.rect("#E8E1D3", 70, 80, 180, 90)
        c.rect("#C9BFAE", 60, 70, 200, 14)
        for column in range(5):
            c.rect("#6D7A88", 88 + column * 34, 100, 16, 26)
        c.rect("#6B4F3A", 148, 136, 24, 34)
        c.rect("#4F7A3A", 0, 170, 320, 30)
        c.save(f"blog/news-{number}.png")


def novel_covers():
    # The demo novels' covers, twice the card's 102 x 128 so that they stay sharp when scaled.
    w, h = 204, 256
    c = Canvas(w, h, "#F6B26B")  # The Harmattan Road: a pale sun over a dusty road
    c.rect("#E69138", 0, 150, w, h - 150)
    c.circle("#FFF2CC", 140, 80, 34)
    c.line("#7F6000", [(102, 150), (40, 256)], 10)
    c.line("#7F6000", [(102, 150), (164, 256)], 10)
    c.line("#FFF2CC", [(102, 170), (102, 250)], 4)
    c.save("novels/harmattan-road.png")

    c = Canvas(w, h, "#CFE2F3")  # Letters to Ikenna: an envelope
    c.rounded_rect("#FFFFFF", 32, 78, 140, 100, 8)
    c.line("#3D85C6", [(32, 82), (102, 136), (172, 82)], 6)
    c.line("#3D85C6", [(36, 174), (84, 128)], 4)
    c.line("#3D85C6", [(168, 174), (120, 128)], 4)
    c.rect("#CC0000", 140, 88, 22, 26)
    c.save("novels/letters-to-ikenna.png")

    c = Canvas(w, h, "#FCE5CD")  # The Kola Tree: a tree under a dry sky
    c.rect("#B45F06", 0, 200, w, h - 200)
    c.rect("#783F04", 94, 120, 16, 84)
    c.circle("#6AA84F", 102, 100, 50)
    c.circle("#38761D", 76, 116, 26)
    c.circle("#38761D", 128, 112, 24)
    c.save("novels/kola-tree.png")

    c = Canvas(w, h, "#9FC5E8")  # Rain Over Ibadan: roofs under rain
    for x in range(16, w, 28):
        c.line("#3D85C6", [(x, 20), (x - 10, 60)], 3)
        c.line("#3D85C6", [(x + 12, 80), (x + 2, 120)], 3)
    c.rect("#990000", 20, 170, 70, 86)
    c.rect("#B45F06", 100, 150, 84, 106)
    c.line("#660000", [(14, 172), (55, 140), (96, 172)], 8)
    c.line("#783F04", [(94, 152), (142, 118), (190, 152)], 8)
    c.save("novels/rain-over-ibadan.png")


def video_thumbnail(name, background, accent):
    # A lesson video's thumbnail: a coloured board with a play button.
    c = Canvas(192, 108, background)
    c.rounded_rect(accent, 16, 16, 64, 8, 4)
    c.rounded_rect(accent, 16, 84, 110, 8, 4)
    c.circle("#FFFFFF", 96, 54, 24)

    def triangle(px, py):
        return px >= 88 and abs(py - 54) <= (108 - px) * 0.6

    c.shape(background, triangle, (86, 40, 110, 68))
    c.save("video_images/" + name)


def advert(relative, background, accent, stripes):
    # A promotion banner: a plain fill with a rounded card and a few bars standing for its text.
    c = Canvas(400, 100, background)
    c.rounded_rect(accent, 20, 16, 68, 68, 14)
    for i, width in enumerate(stripes):
        c.rounded_rect("#FFFFFF", 108, 24 + i * 20, width, 10, 5)
    c.circle(accent, 356, 50, 26)
    c.save(relative)


def group_pictures():
    """The demo groups' pictures (every group whose id is not a multiple of 4 has one): three
    members on a ground of the group's topic colour, the topics cycling as the groups' do."""
    grounds = ["#1D4ED8", "#B42318", "#027A48", "#6941C6", "#0F766E", "#B54708", "#344054", "#C11574"]
    for group_id in range(1, 57):
        if group_id % 4 == 0:
            continue
        c = Canvas(96, 96, grounds[(group_id - 1) % len(grounds)])
        # The middle member stands behind the other two.
        for cx, cy, shirt in ((48, 30, "#F4A261"), (25, 44, "#F2C14E"), (71, 44, "#E9F1F7")):
            c.circle("#8D5524", cx, cy, 10)
            c.ellipse(shirt, cx, cy + 38, 17, 20)
        c.save(f"groups/group-{group_id}.png")


def gallery_pictures():
    """The demo groups' gallery pictures, as many as the demo service lists on a gallery's first
    page (six for groups 1 and 2, else the group's id modulo 3): a landscape whose sky, sun and
    hills change from picture to picture."""
    skies = ["#93C5FD", "#FDBA74", "#C4B5FD", "#6EE7B7", "#FDA4AF", "#A5F3FC"]
    hills = ["#15803D", "#A16207", "#4338CA", "#0F766E", "#BE123C", "#0369A1"]
    for group_id in range(1, 57):
        count = 6 if group_id <= 2 else group_id % 3
        for i in range(1, count + 1):
            k = (group_id + i) % len(skies)
            c = Canvas(120, 90, skies[k])
            c.circle("#FDE047", 30 + (i * 17) % 60, 24, 11)
            # A far ridge across the middle, so a wide crop of the picture is never one flat sky.
            c.ellipse(hills[(k + 4) % len(hills)], 60, 70, 90, 28)
            c.ellipse(hills[k], 30, 96, 60, 34)
            c.ellipse(hills[(k + 2) % len(hills)], 96, 100, 54, 40)
            c.save(f"comments/group-{group_id}-photo-{i}.png")


def adverts():
    advert("serve/ads/utme-2025.png", "#B70C01", "#FF640D", (220, 160, 120))
    advert("serve/ads/store.png", "#1D4ED8", "#60A5FA", (180, 200, 90))
    advert("serve/ads/data-tools.png", "#0F766E", "#5EEAD4", (150, 210, 130))


if __name__ == "__main__":
    logo()
    member_photo()
    placeholder()
    parallel_resistors()
    blog_pictures()
    novel_covers()
    video_thumbnail("mathematics.png", "#1D4ED8", "#93C5FD")
    video_thumbnail("english.png", "#B42318", "#FDA29B")
    video_thumbnail("physics.png", "#027A48", "#6CE9A6")
    video_thumbnail("biology.png", "#6941C6", "#D6BBFB")
    adverts()
    group_pictures()
    gallery_pictures()
