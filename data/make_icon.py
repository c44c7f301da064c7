#!/usr/bin/env python3
"""Draws Braidwick's icon, a small ring of two interwoven strands that cross over and under in
turn, and writes it as BW30ICO.BMP beside this script (32 by 32, 32-bit with alpha).

Run it again after changing the drawing; the BMP is committed so that a build needs no Python."""

import math
import os
import struct

SIZE = 32
SUPERSAMPLE = 4
RADIUS = 10.0          # mean radius of the ring
AMPLITUDE = 4.6        # how far each strand swings in and out
BIGHTS = 4             # swings around the ring
CORE = 1.35            # half the width of the cord's body
OUTLINE = 0.85         # dark edge that shows which strand passes over
CURVE_POINTS = 900

ROPE = (214, 163, 84)
ROPE_LIGHT = (246, 214, 150)
EDGE = (58, 36, 16)


def strand(sign):
    """Points of one strand as (x, y, depth); depth alternates in sign from crossing to crossing."""
    points = []
    for i in range(CURVE_POINTS):
        angle = 2 * math.pi * i / CURVE_POINTS
        radius = RADIUS + sign * AMPLITUDE * math.sin(BIGHTS * angle)
        depth = sign * math.cos(BIGHTS * angle)
        points.append((SIZE / 2 + radius * math.cos(angle), SIZE / 2 + radius * math.sin(angle),
                       depth))
    return points


def sample(x, y, strands):
    """Colour and coverage of one sample: the uppermost strand that reaches it wins."""
    best = None
    for points in strands:
        distance, depth = min(((px - x) ** 2 + (py - y) ** 2, pz) for px, py, pz in points)
        distance = math.sqrt(distance)
        if distance <= CORE + OUTLINE and (best is None or depth > best[1]):
            best = (distance, depth)
    if best is None:
        return None
    distance = best[0]
    if distance > CORE:
        return EDGE
    shine = 1 - distance / CORE
    return tuple(round(r + (l - r) * shine * shine) for r, l in zip(ROPE, ROPE_LIGHT))


def render():
    strands = [strand(1), strand(-1)]
    pixels = []
    for row in range(SIZE):
        for column in range(SIZE):
            total = [0, 0, 0]
            covered = 0
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    colour = sample(column + (sx + 0.5) / SUPERSAMPLE,
                                    row + (sy + 0.5) / SUPERSAMPLE, strands)
                    if colour is not None:
                        covered += 1
                        total = [t + c for t, c in zip(total, colour)]
            alpha = round(255 * covered / SUPERSAMPLE ** 2)
            rgb = [round(t / covered) if covered else 0 for t in total]
            pixels.append((rgb[0], rgb[1], rgb[2], alpha))
    return pixels


def write_bmp(path, pixels):
    """A BITMAPV4HEADER file with explicit masks, so that readers keep the alpha channel."""
    rows = []
    for row in reversed(range(SIZE)):  # BMP rows run bottom-up
        line = bytearray()
        for r, g, b, a in pixels[row * SIZE:(row + 1) * SIZE]:
            line += bytes((b, g, r, a))
        rows.append(bytes(line))
    image = b"".join(rows)
    header_size = 108
    offset = 14 + header_size
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", header_size, SIZE, SIZE, 1, 32, 3, len(image), 2835, 2835,
                       0, 0)
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    colour_space = struct.pack("<I", 0x73524742) + bytes(36) + bytes(12)  # sRGB, no gamma
    with open(path, "wb") as out:
        out.write(file_header + info + masks + colour_space + image)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_bmp(os.path.join(here, "BW30ICO.BMP"), render())
