#!/usr/bin/env python3
"""Draws the skins shipped with Brindlecot: their pictures and INI files.

Run it from anywhere; it writes into the folder that holds it, one subfolder
per skin, and always writes the same bytes. Pictures are 24-bit BMP files so
that the key colour magenta (255, 0, 255), which is cut out of the window,
stays exact. Edges against magenta are hard: a blended edge would leave a
pink fringe that is neither cut out nor part of the look.
"""

import math
import os
import struct

MAGENTA = (255, 0, 255)

# The launch editor's picture and its controls, in pixels (left, top, width,
# height), as the editor places them.
LAUNCH_SIZE = (415, 105)
NAME_BOX = (89, 11, 155, 18)
PATH_BOX = (89, 34, 284, 18)
BROWSE_BUTTON = (375, 33, 18, 20)
OK_BUTTON = (280, 67, 58, 26)
CANCEL_BUTTON = (344, 67, 58, 26)
REMOVE_BUTTON = (11, 72, 50, 23)
NAME_LABEL = (11, 12, 72, 18)
PATH_LABEL = (11, 35, 72, 14)
# The labels are drawn in black: they sit on a light plate, a few pixels
# clear of them on every side so that they stay on it at any scale.
LABEL_PLATE = (6, 7, 86, 54)


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.rows = [[MAGENTA] * width for _ in range(height)]

    def paint(self, inside, colour_at):
        """Paints every pixel whose centre `inside` accepts."""
        for y in range(self.height):
            for x in range(self.width):
                if inside(x + 0.5, y + 0.5):
                    self.rows[y][x] = colour_at(x, y)

    def blend(self, coverage, colour):
        """Lays `colour` over pixels already painted, by `coverage` 0..1;
        cut-out pixels stay cut out."""
        for y in range(self.height):
            for x in range(self.width):
                amount = coverage(x + 0.5, y + 0.5)
                if amount > 0 and self.rows[y][x] != MAGENTA:
                    self.rows[y][x] = mix(self.rows[y][x], colour, min(amount, 1.0))

    def bmp(self):
        """The picture as a bottom-up 24-bit BMP file."""
        stride = (self.width * 3 + 3) & ~3
        pixels = bytearray()
        for row in reversed(self.rows):
            line = bytearray()
            for red, green, blue in row:
                line += bytes((blue, green, red))
            line += bytes(stride - len(line))
            pixels += line
        header_size = 14 + 40
        file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
        info_header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0,
                                  len(pixels), 3780, 3780, 0, 0)
        return file_header + info_header + bytes(pixels)

    def check_no_near_magenta(self):
        for row in self.rows:
            for pixel in row:
                if pixel != MAGENTA and abs(pixel[0] - 255) + pixel[1] + abs(pixel[2] - 255) < 60:
                    raise ValueError("a colour too close to the key colour: %r" % (pixel,))


def rounded_rect(left, top, right, bottom, radius):
    """Whether a point lies in the rectangle with rounded corners."""
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def ring(inner, outer):
    return lambda x, y: outer(x, y) and not inner(x, y)


def vertical_gradient(top_colour, bottom_colour, height):
    return lambda x, y: mix(top_colour, bottom_colour, y / max(height - 1, 1))


def solid(colour):
    return lambda x, y: colour


def stroke(points, half_width):
    """Coverage of a polyline drawn with round joins, softened over 1 pixel."""
    def distance_to_segment(x, y, a, b):
        ax, ay = a
        bx, by = b
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy))

    def coverage(x, y):
        d = min(distance_to_segment(x, y, a, b) for a, b in zip(points, points[1:]))
        return max(0.0, min(1.0, half_width + 0.5 - d))
    return coverage


def panel(canvas, box, radius, fill, border):
    """A framed field: `box` (left, top, right, bottom) with a 1-pixel border."""
    left, top, right, bottom = box
    canvas.paint(rounded_rect(left, top, right, bottom, radius), solid(border))
    canvas.paint(rounded_rect(left + 1, top + 1, right - 1, bottom - 1, max(radius - 1, 0)),
                 solid(fill))


def framed(control):
    """The frame around a control: its line two pixels outside it on every
    side, so that the control's square corners lie on the frame's inside, clear
    of its rounded corners."""
    left, top, width, height = control
    return (left - 2, top - 2, left + width + 2, top + height + 2)


def chevron(canvas, x, y, size, colour):
    """A ">" prompt mark whose point is at (x, y)."""
    canvas.blend(stroke([(x - size, y - size), (x, y), (x - size, y + size)], 1.0), colour)


def body(canvas, outline, inner, theme):
    canvas.paint(outline, solid(theme["border"]))
    canvas.paint(inner, vertical_gradient(theme["top"], theme["bottom"], canvas.height))


def launch_picture(theme, radius):
    width, height = LAUNCH_SIZE
    canvas = Canvas(width, height)
    body(canvas, rounded_rect(0, 0, width, height, radius),
         rounded_rect(1, 1, width - 1, height - 1, radius - 1), theme)
    field_radius = theme["field_radius_launch"]
    left, top, right, bottom = LABEL_PLATE
    for label_left, label_top, label_width, label_height in (NAME_LABEL, PATH_LABEL):
        assert left + 3 <= label_left and label_left + label_width + 3 <= right
        assert top + 3 <= label_top and label_top + label_height + 3 <= bottom
    assert right < NAME_BOX[0] - 1 and right < PATH_BOX[0] - 1
    panel(canvas, LABEL_PLATE, field_radius, theme["plate"], theme["field_border"])
    panel(canvas, framed(NAME_BOX), field_radius, theme["field"], theme["field_border"])
    panel(canvas, framed(PATH_BOX), field_radius, theme["field"], theme["field_border"])
    # A rule between the fields and the buttons, clear of both.
    rule_y = 61
    assert NAME_BOX[1] + NAME_BOX[3] < rule_y < OK_BUTTON[1]
    assert rule_y < REMOVE_BUTTON[1]
    canvas.paint(lambda x, y: 11 <= x <= width - 11 and rule_y <= y < rule_y + 1,
                 solid(theme["field_border"]))
    name_right = NAME_BOX[0] + NAME_BOX[2]
    chevron(canvas, name_right + 26, NAME_BOX[1] + NAME_BOX[3] / 2, 5, theme["accent"])
    return canvas


def default_skin():
    theme = {
        "top": hex_colour("#363c48"),
        "bottom": hex_colour("#20242b"),
        "border": hex_colour("#4d5566"),
        "field": hex_colour("#15171b"),
        "field_border": hex_colour("#3b4250"),
        "accent": hex_colour("#6cb6ff"),
        "plate": hex_colour("#d6dbe4"),
        "field_radius_launch": 3,
    }
    width, height, radius = 300, 40, 9

    normal = Canvas(width, height)
    body(normal, rounded_rect(0, 0, width, height, radius),
         rounded_rect(1, 1, width - 1, height - 1, radius - 1), theme)
    panel(normal, (30, 8, 292, 32), 4, theme["field"], theme["field_border"])
    chevron(normal, 20, 20, 5, theme["accent"])

    # Collapsed: a short bar with the prompt mark; the rest is cut out.
    collapsed = Canvas(width, height)
    body(collapsed, rounded_rect(0, 0, 40, height, radius),
         rounded_rect(1, 1, 39, height - 1, radius - 1), theme)
    chevron(collapsed, 24, 20, 5, theme["accent"])

    return {
        "folder": "default",
        "ini": "default.ini",
        "pictures": {
            "default.bmp": normal,
            "default-hidden.bmp": collapsed,
            "default-launch.bmp": launch_picture(theme, 10),
        },
        "sections": [
            ("skin", [
                ("name", "Default"),
                ("author", "The Brindlecot developers"),
                ("email", "skins@example.org"),
                ("www", "https://example.org/brindlecot"),
                ("about", "A dark console with rounded corners. Double-click it to "
                          "collapse it to a short bar, and again to restore it."),
            ]),
            ("background", [
                ("image", "default.bmp"),
                ("hideimage", "default-hidden.bmp"),
                ("launch", "default-launch.bmp"),
                ("width", str(width)),
                ("height", str(height)),
            ]),
            ("text", [
                ("position", "36,12"),
                ("width", "250"),
                ("height", "16"),
                ("backcolor", "%d,%d,%d" % theme["field"]),
                ("fontfamily", "Consolas"),
                ("fontcolor", "220,223,228"),
                ("fontsize", "10"),
                ("fontbold", "0"),
            ]),
        ],
    }


def capsule_skin():
    theme = {
        "top": hex_colour("#2c8a83"),
        "bottom": hex_colour("#175650"),
        "border": hex_colour("#46aba2"),
        "field": hex_colour("#0f3835"),
        "field_border": hex_colour("#46aba2"),
        "accent": hex_colour("#bff0ea"),
        "plate": hex_colour("#cdebe7"),
        "field_radius_launch": 3,
    }
    width, height = 320, 48
    radius = height / 2

    # The pill's left end has an eyelet: a hole right through the window.
    hole = circle(24, 24, 7)
    eyelet = ring(hole, circle(24, 24, 10))

    def pill(right):
        outline = rounded_rect(0, 0, right, height, radius)
        inner = rounded_rect(1, 1, right - 1, height - 1, radius - 1)
        canvas = Canvas(width, height)
        body(canvas, lambda x, y: outline(x, y) and not hole(x, y),
             lambda x, y: inner(x, y) and not hole(x, y), theme)
        canvas.paint(eyelet, solid(theme["accent"]))
        return canvas

    normal = pill(width)
    panel(normal, (44, 10, 300, 38), 14, theme["field"], theme["field_border"])

    # Collapsed: the left end alone, a disc with its eyelet.
    collapsed = pill(height)

    return {
        "folder": "capsule",
        "ini": "capsule.ini",
        "pictures": {
            "capsule.bmp": normal,
            "capsule-hidden.bmp": collapsed,
            "capsule-launch.bmp": launch_picture(theme, 20),
        },
        "sections": [
            ("skin", [
                ("name", "Capsule"),
                ("author", "The Brindlecot developers"),
                ("email", "skins@example.org"),
                ("www", "https://example.org/brindlecot"),
                ("about", "A teal pill with an eyelet through its end, to show that a "
                          "skin's outline may take any shape, holes included."),
            ]),
            ("background", [
                ("image", "capsule.bmp"),
                ("hideimage", "capsule-hidden.bmp"),
                ("launch", "capsule-launch.bmp"),
                ("width", str(width)),
                ("height", str(height)),
            ]),
            ("text", [
                ("position", "56,16"),
                ("width", "232"),
                ("height", "16"),
                ("backcolor", "%d,%d,%d" % theme["field"]),
                ("fontfamily", "Verdana"),
                ("fontcolor", "224,247,244"),
                ("fontsize", "9"),
                ("fontbold", "1"),
            ]),
        ],
    }


def ini_text(sections):
    lines = []
    for index, (section, keys) in enumerate(sections):
        if index:
            lines.append("")
        lines.append("[%s]" % section)
        lines.extend("%s=%s" % pair for pair in keys)
    return "\r\n".join(lines) + "\r\n"


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for skin in (default_skin(), capsule_skin()):
        folder = os.path.join(here, skin["folder"])
        os.makedirs(folder, exist_ok=True)
        for name, canvas in skin["pictures"].items():
            canvas.check_no_near_magenta()
            write(os.path.join(folder, name), canvas.bmp())
        write(os.path.join(folder, skin["ini"]), ini_text(skin["sections"]).encode("ascii"))


if __name__ == "__main__":
    main()
